/*
 * Replays saved records onto a freshly built battlefield. For coins, a successful load turns each
 * record into a request entity. An enemy, villager or chest instead searches its list when its
 * trigger component is added, and is put into the saved state if a record matches; otherwise it is
 * left as it was made. The lists must therefore be filled before those entities appear.
 */
#pragma once

#include "game/core/prelude.h"
#include "game/core/queries.h"
#include "game/economy/coins/coins.h"

/// The rules that bring the battlefield back from the lists of the user data. Coins come back once, as the save is
/// loaded; enemies, villagers and chests are held against the lists whenever they are made.
namespace Saving {

class RestoreSystem : public ReactiveSystem<GameEntity> {
protected:
    RestoreSystem(GameContext& game, const Matcher<GameEntity>& trigger)
        : ReactiveSystem(game, Added(trigger)), _game(game) {}

    const GameEntity& User() const { return *_game.userDataEntity(); }

    // Takes either kind of coin record, as both have isGold and isSilver. The position is passed
    // separately because carried-over coins do not return to their recorded spot. The request is
    // returned so that the caller can add its own marks.
    template <class Record>
    GameEntity& RequestCoin(const Record& record, Vector3 position) const {
        GameEntity& request = _game.CreateEntity();
        request.isRequestMoney(true);
        request.isGold(record.isGold);
        request.isSilver(record.isSilver);
        request.AddPosition(position);
        return request;
    }

private:
    GameContext& _game;
};

/// They die again in the ordinary way, so squads, cages and the flag learn of it as they did the first time.
class LoadDeathEnemyReactiveSystem final : public RestoreSystem {
public:
    explicit LoadDeathEnemyReactiveSystem(Contexts& contexts) : RestoreSystem(contexts.game, GameMatcher::Enemy()) {}

private:
    // React reads the index, so an enemy without one has to be turned away here.
    bool Filter(const GameEntity& enemy) const override { return enemy.isAlive() && enemy.hasIndex(); }

    void React(GameEntity& enemy) override {
        for (const SavableDeathEnemy& record : User().listOfDeathEnemy().value) {
            if (record.squadNumber != enemy.squadIndex().value || record.indexEnemy != enemy.index().value) continue;
            // Set before the health drops to zero, so that whatever handles the death already sees
            // it; otherwise the same enemy could pay out coins again.
            enemy.isDontDropMoney(true);
            enemy.ReplaceHealth(0);
        }
    }
};

class SaveMoneyAfterPickUpReactiveSystem final : public RestoreSystem {
public:
    explicit SaveMoneyAfterPickUpReactiveSystem(GameContext& game)
        : RestoreSystem(game, GameMatcher::LoadingDataSuccessful()) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isUserData(); }

    void React(GameEntity& user) override {
        for (const SavableMoneyOnBattlefield& record : user.listOfMoney().value) {
            GameEntity& request = RequestCoin(record, record.position);
            // The mark follows the metal of the coin: a gold record sets the gold one and leaves
            // the silver one off.
            request.isDroppedGoldMoney(record.isGold);
            request.isDroppedSilverMoney(record.isSilver);
        }
    }
};

class LoadTransferedStackAfterGameStartedReactiveSystem final : public RestoreSystem {
public:
    explicit LoadTransferedStackAfterGameStartedReactiveSystem(GameContext& game)
        : RestoreSystem(game, GameMatcher::LoadingDataSuccessful()),
          _starterPiles(Coins::Piles(game, GameComponentsLookup::StarterMoney)) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isUserData(); }

    // Each record is requested once per starter pile: five records give five coins with a single
    // pile, and none if no pile exists yet when the load is reported.
    void React(GameEntity& user) override {
        for (const GameEntity& pile : _starterPiles) {
            const Vector3 spot = PositionOf(pile);
            // Keeps only the recorded height: a record at (3, 0.2, 7) with the pile at (10, 0, 4)
            // asks for a coin at (10, 0.2, 4).
            for (const SavableMoneyinTransferedStack& record : user.listOfTransferedMoney().value)
                RequestCoin(record, {spot.x, record.position.y, spot.z}).isTransferedMoney(true);
        }
    }

    GameGroup& _starterPiles;
};

// Waits for VillagerInitEnded, then frees the villager again if its index is listed. That mark
// also wakes SaveVillagerStatusReactiveSystem, which replaces the record instead of adding a
// second.
class SaveVillagerAfterFreeThemReactiveSystem final : public RestoreSystem {
public:
    explicit SaveVillagerAfterFreeThemReactiveSystem(GameContext& game)
        : RestoreSystem(game, GameMatcher::VillagerInitEnded()) {}

private:
    bool Filter(const GameEntity& villager) const override { return villager.isEnabled(); }

    void React(GameEntity& villager) override {
        for (const SaveVillagerOnBattlefield& record : User().listOfFreeVillagers().value) {
            if (record.villagerIndexForSave == villager.index().value) villager.isFreeVillager(true);
        }
    }
};

class SaveDestroidChestReactiveSystem final : public RestoreSystem {
public:
    explicit SaveDestroidChestReactiveSystem(GameContext& game) : RestoreSystem(game, GameMatcher::ChestSpawned()) {}

private:
    bool Filter(const GameEntity& chest) const override { return chest.isChestMoney() && chest.isStack(); }

    void React(GameEntity& chest) override {
        for (const SavableChestOnBattlefield& record : User().listOfEmptyChests().value) {
            // The chest must hold nothing as well as be listed: with chest 3 recorded as empty, a
            // chest 3 with a count of 0 is marked, but one with a count of 12 is left alone.
            if (!record.isEmpty || record.chestIndex != chest.index().value || chest.count().value != 0) continue;
            Dbg::LogCyan("ChestIsEmpty");
            chest.isChestSavable(true);
            chest.isChestIsEmpty(true);
        }
    }
};

}  // namespace Saving
