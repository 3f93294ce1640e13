#pragma once

#include "game/core/queries.h"
#include "game/economy/coins/coins.h"

namespace Coins {

/// In the frame after a payment, the bottom coin of that metal leaves the hero's back for the zone that was paid.
template <int Payment, Metal PaidMetal>
class SendPaidCoinSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit SendPaidCoinSystem(GameContext& game)
        : ReactiveSystem(game, Added(Matcher<GameEntity>(Payment))),
          _carried(game.GetGroup(Of(PaidMetal).AllOf(GameMatcher::Index(), GameMatcher::StackedMoney()))) {}

private:
    bool Filter(const GameEntity& zone) const override { return zone.hasTransform(); }

    void React(GameEntity& zone) override {
        GameEntity* coin = BottomCoin();
        if (!coin) return;
        coin->isStackedMoney(false);
        MoveUnder(*coin, *InstanceHeap::Parent());
        coin->ReplaceTargetPosition(zone.isConvertor() ? zone.goldPileTransfrom().value->Position() : PositionOf(zone));
    }

    /// A coin that has just landed still bears the index that it had on its pile, so there may be several.
    GameEntity* BottomCoin() const {
        GameEntity* bottom = nullptr;
        for (GameEntity& coin : _carried) {
            if (coin.index().value != 0) continue;
            bottom = &coin;
            if (PaidMetal == Metal::Gold) break;
        }
        return bottom;
    }

    GameGroup& _carried;
};

using DecreaseGoldSystem = SendPaidCoinSystem<GameComponentsLookup::SpendGold, Metal::Gold>;
using DecreaseSilverSystem = SendPaidCoinSystem<GameComponentsLookup::SpendSilver, Metal::Silver>;
using ArmoryDecreaseSilverSystem = SendPaidCoinSystem<GameComponentsLookup::PutSilver, Metal::Silver>;

}  // namespace Coins
