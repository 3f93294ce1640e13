/*
 * Carries a chest from its leap out of the ground to the end of the level. The systems don't call
 * each other: one sets a mark on an entity, and the next reacts to it or finds the entity in a
 * group. A landed chest opens when a hero comes near, opening requests coins, and the finished
 * coins leap out and fill the chest's counts. An emptied chest is only hidden, and completing the
 * level destroys them all.
 */
#pragma once

#include "game/core/configs/game_config.h"
#include "game/core/game_tools.h"
#include "game/core/queries.h"
#include "game/economy/chests/chest_money_pack_view.h"
#include "game/economy/coins/coins.h"

namespace Coins {

// Coins from a chest carry ChestMoney too, so it takes Stack to tell the chest from them. Chests()
// makes the same test for groups, and the two have to agree.
inline bool IsChest(const GameEntity& entity) {
    return entity.isStack() && entity.isChestMoney();
}
inline Matcher<GameEntity> Chests() {
    return GameMatcher::AllOf(GameMatcher::Stack(), GameMatcher::ChestMoney());
}
// Decides both whether gold is requested and whether it counts towards a full chest.
inline bool NeedsHelpWithGold(const GameContext& game) {
    return game.userDataEntity()->userDataHelpToPlayerWithGold().value;
}

/// A new chest bursts out of the ground.
class PopUpChestAfterPlayerGotInsideDetectionArea final : public ReactiveSystem<GameEntity> {
public:
    explicit PopUpChestAfterPlayerGotInsideDetectionArea(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::DoAnimationJump())) {}

private:
    static constexpr float kSeconds = 1;
    static constexpr float kRestHeight = 0.2f;
    static constexpr float kJumpPower = 2;

    bool Filter(const GameEntity& entity) const override { return IsChest(entity) && !entity.isOpen(); }

    void React(GameEntity& chest) override {
        // Not left to the tween's start, which comes after a hero who stands close has had his chance to open it.
        chest.isJumping(true);
        const Vector3 spot = chest.position().value;
        // Shake and jump last equally long, so the shaking ends as the chest lands. Both move the
        // scene object only: the Position component keeps its buried height, which is why reach is
        // measured with PositionOf.
        Tweens::ShakeRotation(ObjectOf(chest), {0, 0, -10}, 20, 90, kSeconds);
        Tweens::LocalJump(ObjectOf(chest), {spot.x, kRestHeight, spot.z}, kJumpPower, 1, kSeconds)
            .Eased(Ease::OutBounce)
            .OnComplete([landed = EntityRef<GameEntity>(chest)] {
                // The level may be completed during the jump, and the chest's entity destroyed
                // with it.
                if (!landed->isEnabled()) return;
                landed->isChestSpawned(true);
                landed->isJumping(false);
            });
    }
};

// Looks for a hero near a shut chest on every run, as no mark tells of his coming. A chest in
// mid-jump is left out of the group, so it can't open before it has landed.
class OpenChestForPlayerSystem final : public ExecuteSystem {
public:
    explicit OpenChestForPlayerSystem(GameContext& game)
        : _heroes(game.GetGroup(GameMatcher::Player())),
          _shutChests(
              game.GetGroup(Chests().AllOf(GameMatcher::Count()).NoneOf(GameMatcher::Open(), GameMatcher::Jumping()))) {
    }

    void Execute() override {
        for (const GameEntity& hero : _heroes) {
            for (GameEntity& chest : _shutChests) {
                if (GameTools::IsInRange(PositionOf(hero), PositionOf(chest), kReach)) RaiseLid(chest);
            }
        }
    }

private:
    static constexpr float kReach = 1.5f;

    static void RaiseLid(GameEntity& chest) {
        Tweens::LocalRotate(*chest.chestView().value->ChestCup, {90, 90, 0}, 1)
            .OnStart([opened = EntityRef<GameEntity>(chest)] {
                // Open takes the chest out of _shutChests, stops its blinking and makes
                // SpawnMoneyInsideChestSystem ask for the coins.
                if (opened->isEnabled()) opened->isOpen(true);
            });
    }

    GameGroup& _heroes;
    GameGroup& _shutChests;
};

/// New chest coins leap out of the chest that waits for them.
class CreateChestMoneyPackSystem final : public BatchReactiveSystem<GameEntity> {
public:
    CreateChestMoneyPackSystem(GameContext& game, const GameConfig& config)
        : BatchReactiveSystem(game, Added(GameMatcher::ChestMoney())),
          _game(game),
          _config(config),
          _waitingChests(game.GetGroup(
              Chests().AllOf(GameMatcher::Open()).NoneOf(GameMatcher::ChestIsFull(), GameMatcher::ChestIsEmpty()))) {}

private:
    static constexpr float kSpread = 0.8f;
    static constexpr float kJumpPower = 3;
    static constexpr float kJumpSeconds = 0.5f;

    // The chest gains ChestMoney as well, but it isn't Money. MoneyInsideChest marks coins that
    // have already leapt.
    bool Filter(const GameEntity& coin) const override {
        return coin.isMoney() && !coin.isMoneyInsideChest() && !coin.isChestSavable() && !coin.isChestIsEmpty();
    }

    void ReactToAll(EntityBatch<GameEntity> coins) override {
        const bool withGold = NeedsHelpWithGold(_game);
        for (GameEntity& chest : _waitingChests) {
            int silver = 0;
            int gold = 0;
            for (GameEntity& coin : coins) {
                if (coin.isSilver()) Leap(coin, chest, silver++);
                if (coin.isGold() && withGold) Leap(coin, chest, gold++);
            }
            // The counts cover this batch alone and replace the old ones. If the config asks for 5
            // silver and 2 gold, the chest is full at exactly 7 with help and at 5 without.
            chest.ReplaceChestSilverCount(silver);
            chest.ReplaceChestGoldCount(gold);
            chest.ReplaceCount(silver + gold);
            chest.isChestIsFull(silver + gold == _config.chestSilverCount + (withGold ? _config.chestGoldCount : 0));
        }
    }

    static void Leap(GameEntity& coin, const GameEntity& chest, int index) {
        // The coin can't be picked up until it lands, when the callback clears this mark.
        coin.isMoneyUncollectable(true);
        coin.ReplacePosition(chest.chestView().value->NextSpawnPoint());
        coin.ReplaceLocalRotation(Quaternion::Euler(0, 90, 0));
        coin.ReplaceIndex(index);
        coin.isMoneyInsideChest(true);
        Tweens::Jump(ObjectOf(coin), PositionOf(chest) + RandomDirection() * kSpread, kJumpPower, 1, kJumpSeconds)
            .OnComplete([landed = EntityRef<GameEntity>(coin)] {
                if (landed->isEnabled()) landed->isMoneyUncollectable(false);
            });
    }

    GameContext& _game;
    const GameConfig& _config;
    // Open chests still short of coins. ChestIsFull takes a chest out, so coins of later batches
    // pass it by.
    GameGroup& _waitingChests;
};

/// An opened chest asks for its coins, unless it was looted in an earlier run.
class SpawnMoneyInsideChestSystem final : public ReactiveSystem<GameEntity> {
public:
    SpawnMoneyInsideChestSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game, Added(GameMatcher::Open())), _game(game), _config(config) {}

private:
    bool Filter(const GameEntity& entity) const override { return IsChest(entity) && !entity.isChestSavable(); }

    void React(GameEntity& chest) override {
        // Asks only for what is missing: with 10 in the config and 4 counted, 6 coins. A
        // difference of zero or less asks for none.
        Request(Metal::Silver, _config.chestSilverCount - chest.chestSilverCount().value);
        if (NeedsHelpWithGold(_game)) Request(Metal::Gold, _config.chestGoldCount - chest.chestGoldCount().value);
    }

    void Request(Metal metal, int count) const {
        for (int i = 0; i < count; ++i) {
            GameEntity& request = RequestCoin(_game, metal);
            // RequestMoneyReactSystem copies this mark to the coin, and that wakes
            // CreateChestMoneyPackSystem. The position is a placeholder until Leap replaces it
            // with a spawn point.
            request.isChestMoney(true);
            request.AddPosition({});
        }
    }

    GameContext& _game;
    const GameConfig& _config;
};

/// An emptied chest vanishes, but its entity stays for the save to see.
class DestoryChestAfterEmptyItSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit DestoryChestAfterEmptyItSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::ChestIsEmpty())) {}

private:
    // Coins can carry ChestIsEmpty too, and they have no chest view to hide.
    bool Filter(const GameEntity& entity) const override { return IsChest(entity); }
    void React(GameEntity& chest) override { chest.chestView().value->Object().SetActive(false); }
};

// Clears away the chests in whatever state they are, including the emptied ones that were hidden
// but kept.
class DestroyChestAfterCompleteLvlSystem final : public BatchReactiveSystem<StateEntity> {
public:
    DestroyChestAfterCompleteLvlSystem(GameContext& game, StateContext& state)
        : BatchReactiveSystem(state, Added(StateMatcher::CompleteLevel())), _chests(game.GetGroup(Chests())) {}

private:
    void ReactToAll(EntityBatch<StateEntity> /*transitions*/) override {
        for (GameEntity& chest : _chests) chest.Destroy();
    }

    GameGroup& _chests;
};

}  // namespace Coins
