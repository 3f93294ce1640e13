/*
 * Coins enter play here when a unit falls, leave the hero when he dies, and vanish when a level is
 * completed. A death becomes one or more coin requests, while the hero's own coins are moved from
 * his back to the ground. In both cases a drop mark starts a toss and stays until the landing, and
 * while it is there MoneyCollectedByPlayerSystem passes the coin over. The player's counts are
 * changed alongside the coins, since destroying or moving a coin does not touch them.
 */
#pragma once

#include "game/core/configs/game_config.h"
#include "game/core/queries.h"
#include "game/economy/coins/coins.h"

namespace Coins {

/// Tosses the coin up and lets it fall, turning over twice; then calls `land` with it.
inline void Toss(GameEntity& coin, float height, void (*land)(GameEntity&)) {
    // The whole toss lasts one second: with a height of 4 the coin rises 4 in the first half, and
    // the second Yoyo loop brings it back down in the other. The spin of 720 degrees takes the
    // same second, so the coin lands as it was turned at the start.
    constexpr float kSeconds = 1;
    Tweens::MoveY(ObjectOf(coin), height, kSeconds / 2)
        .Relative()
        .Looped(2, Loop::Yoyo)
        .OnComplete([landed = EntityRef<GameEntity>(coin), land] {
            // A second has passed since the toss, and the coin may have been destroyed meanwhile,
            // for example by a completed level. Then there is nothing left to land.
            if (landed->isEnabled()) land(*landed);
        });
    Tweens::Spin(ObjectOf(coin), {720, 0, 0}, kSeconds);
}

/// A fallen enemy leaves gold, and a fallen ally silver.
class UnitDropMoneyWhenDieSystem final : public ReactiveSystem<GameEntity> {
public:
    UnitDropMoneyWhenDieSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game, Added(GameMatcher::Death())), _game(game), _config(config) {}

private:
    bool Filter(const GameEntity& unit) const override {
        return unit.isUnit() && !unit.isPlayer() && !unit.isDontDropMoney() && !unit.isDragon();
    }

    void React(GameEntity& unit) override {
        const Vector3 spot = PositionOf(unit);
        // Such a unit asks for EnderanGoldDrop coins, each shifted by its own random direction.
        // Their metal still depends on isEnemy in Drop.
        if (!unit.isEnderman()) return Drop(unit, spot);
        for (int i = 0; i < _config.EnderanGoldDrop; ++i) Drop(unit, spot + RandomDirection());
    }

    void Drop(const GameEntity& unit, Vector3 spot) const {
        GameEntity& request = RequestCoin(_game, unit.isEnemy() ? Metal::Gold : Metal::Silver);
        // The mark follows the metal chosen above, so exactly one of the two is set.
        request.isDroppedGoldMoney(request.isGold());
        request.isDroppedSilverMoney(request.isSilver());
        // The height is drawn afresh and never 0, so the vertical part of a random direction is
        // lost and the coin may lie closer than 1 to the unit.
        request.AddPosition({spot.x, Random().Range(0.00001f, 0.3f), spot.z});
    }

    GameContext& _game;
    const GameConfig& _config;
};

class DroppedMoneyJumpAnimationSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit DroppedMoneyJumpAnimationSystem(GameContext& game)
        : ReactiveSystem(game, {Added(GameMatcher::DroppedSilverMoney()), Added(GameMatcher::DroppedGoldMoney())}) {}

private:
    static constexpr float kHeight = 4;

    // A request bears the same marks before it is money, and must not be tossed.
    bool Filter(const GameEntity& coin) const override { return coin.isMoney(); }

    void React(GameEntity& coin) override {
        Toss(coin, kHeight, [](GameEntity& landed) {
            // Clearing both marks works for either metal and opens the coin to pickup.
            landed.isDroppedSilverMoney(false);
            landed.isDroppedGoldMoney(false);
        });
    }
};

/// The hero's tower falls with him, and its coins are his no longer.
class PlayerDropAllMoneyWhenDieSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerDropAllMoneyWhenDieSystem(GameContext& game)
        : ReactiveSystem(game, Removed(GameMatcher::Alive())),
          _game(game),
          _carried(game.GetGroup(GameMatcher::AllOf(GameMatcher::Money(), GameMatcher::StackedMoney()))) {}

private:
    static constexpr float kRadius = 2;

    bool Filter(const GameEntity& unit) const override { return unit.isUnit() && unit.isPlayer(); }

    void React(GameEntity& hero) override {
        // Scatter lowers the owned count, so the test changes as the loop runs: with 3 gold owned
        // and 5 gold coins on the back, three are scattered and two destroyed.
        for (GameEntity& coin : _carried) {
            // The back may hold a coin that is already spent.
            Owned(_game, MetalOf(coin)) > 0 ? Scatter(coin, PositionOf(hero)) : coin.Destroy();
        }
    }

    void Scatter(GameEntity& coin, Vector3 center) const {
        const float height = Random().Range(0.15f, 0.4f);
        // The sphere is flattened onto the ground, so coins land anywhere up to kRadius from the
        // hero, not just on a ring.
        const Vector3 spot = center + RandomDirection() * kRadius;
        coin.isUnStackedMoney(true);
        coin.isStackedMoney(false);
        coin.ReplacePosition({spot.x, height, spot.z});
        // Under the ground container the coin no longer moves with the hero's back.
        MoveUnder(coin, Ground());
        coin.isPlayerMoneyDrop(true);
        // Take adds the one back if the coin is picked up again.
        ChangeOwned(_game, MetalOf(coin), -1);
    }

    GameContext& _game;
    GameGroup& _carried;
};

class PlayerMoneyDropJumpAnimationSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerMoneyDropJumpAnimationSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::PlayerMoneyDrop())), _heroes(game.GetGroup(GameMatcher::Player())) {}

private:
    static constexpr float kHeight = 1.5f;

    bool Filter(const GameEntity& coin) const override { return coin.isMoney() && !coin.isStackedMoney(); }

    void React(GameEntity& coin) override {
        for (const GameEntity& hero : _heroes) {
            // Landing removes the last thing that keeps the loose coin from being collected again.
            if (!hero.isAlive()) Toss(coin, kHeight, [](GameEntity& landed) { landed.isPlayerMoneyDrop(false); });
        }
    }

    GameGroup& _heroes;
};

/// Each level starts without a coin.
class RemoveAllMoneyAfterLevelCompletedReactSystem final : public BatchReactiveSystem<StateEntity> {
public:
    RemoveAllMoneyAfterLevelCompletedReactSystem(GameContext& game, StateContext& state)
        : BatchReactiveSystem(state, Added(StateMatcher::CompleteLevel())),
          _game(game),
          _coins(game.GetGroup(GameMatcher::Money())),
          _starterPiles(Piles(game, GameComponentsLookup::StarterMoney)) {}

private:
    void ReactToAll(EntityBatch<StateEntity> /*transitions*/) override {
        // This reaches coins wherever they are, on the back, in piles or in chests. The counts are
        // kept apart from them and have to be zeroed as well, while the starter pile entities stay
        // for later coins.
        for (GameEntity& coin : _coins) coin.Destroy();
        GameEntity& user = *_game.userDataEntity();
        user.ReplaceUserDataSilver(0);
        user.ReplaceUserDataGold(0);
        for (GameEntity& pile : _starterPiles) pile.ReplaceCount(0);
    }

    GameContext& _game;
    GameGroup& _coins;
    GameGroup& _starterPiles;
};

}  // namespace Coins
