/*
 * Turns gold paid into the convertor into silver at its outlet, in two reactive steps. A payment
 * raises the convertor's currency count; the first system requests that many silver coins, flagged
 * for the convertor, and clears the count. The flag wakes the second system, which hangs the coin
 * under the silver pile.
 */
#pragma once

#include "game/economy/coins/coins.h"

namespace Coins {

/// Each gold coin paid into the convertor becomes one of silver.
class ConvertGoldToSilverReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ConvertGoldToSilverReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::CurrentCurrency())), _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.isConvertor() && entity.currentCurrency().value > 0;
    }

    void React(GameEntity& convertor) override {
        for (int i = 0; i < convertor.currentCurrency().value; ++i)
            RequestCoin(_game, Metal::Silver).isSilverForConvertor(true);
        // The reset wakes this system again, but Filter turns a count of 0 away. Without it, two
        // single payments would yield 1 and then 2 silver.
        convertor.ReplaceCurrentCurrency(0);
    }

    GameContext& _game;
};

/// Puts the new silver at the convertor's outlet.
class CreateSilverInsideConvertorReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CreateSilverInsideConvertorReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::SilverForConvertor())),
          _convertors(game.GetGroup(GameMatcher::AllOf(GameMatcher::Convertor(), GameMatcher::CurrentCurrency()))) {}

private:
    bool Filter(const GameEntity& coin) const override {
        return coin.isMoney() && coin.isSilver() && !_convertors.empty();
    }

    void React(GameEntity& coin) override {
        // The parent is set first, because the position and rotation below are relative to it.
        MoveUnder(coin, *_convertors.First()->silverPileTransform().value);
        coin.ReplaceLocalPosition({0.34f, 0.5f, 0});
        coin.ReplaceLocalRotation(Quaternion::Identity());
    }

    GameGroup& _convertors;
};

}  // namespace Coins
