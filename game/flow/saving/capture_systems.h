/*
 * Turns the state of the battlefield into records on the user data entity and flags that entity to
 * be stored. In most rules a trigger says when to write and a separate group says what to write.
 * The whole list is then rebuilt from the group, so whatever has left the group also leaves the
 * save. Freed villagers are handled differently: their list is edited one record at a time. The
 * rules in restore_systems.h read these lists back.
 */
#pragma once

#include <algorithm>

#include "game/core/prelude.h"
#include "game/core/queries.h"
#include "game/economy/coins/coins.h"
#include "game/flow/saving/save_request_systems.h"
#include "game/flow/saving/unrecorded_payments.h"
#include "game/units/views/unit.h"

/// The rules that copy the battlefield into the lists of the user data.
namespace Saving {

/// Writes one list afresh, once a turn however much has happened, and asks for it to be stored.
class CaptureSystem : public BatchReactiveSystem<GameEntity> {
protected:
    // The two matchers are independent: an entity that sets off a write need not belong to the
    // group that is written. The end of a battle, for example, sets off the writing of dead
    // enemies.
    CaptureSystem(GameContext& game, const Matcher<GameEntity>& trigger, const Matcher<GameEntity>& subjects)
        : BatchReactiveSystem(game, Added(trigger)), _game(game), _subjects(game.GetGroup(subjects)) {}

    // Must replace the list even when the group is empty, or records of entities that are gone
    // would stay in the save.
    virtual void Capture(const GameGroup& subjects, GameEntity& user) const = 0;

    // The causes are ignored because Capture reads the whole group. The list is replaced before
    // the save is requested, and the user data entity must exist by then.
    void ReactToAll(EntityBatch<GameEntity> /*causes*/) override {
        GameEntity& user = *_game.userDataEntity();
        Capture(_subjects, user);
        user.systemTriggerSaveData(true);
    }

    bool InCombat() const { return IsInCombat(_game); }

private:
    GameContext& _game;
    GameGroup& _subjects;
};

// Records the living bots other than dragons; derived classes choose the trigger. The group asks
// only for Bot and Alive, while Capture also reads both levels, the wait point and the view, so a
// living bot must have all of these before a trigger fires.
class BotCaptureSystem : public CaptureSystem {
protected:
    BotCaptureSystem(GameContext& game, const Matcher<GameEntity>& trigger)
        : CaptureSystem(game, trigger,
                        GameMatcher::AllOf(GameMatcher::Bot(), GameMatcher::Alive()).NoneOf(GameMatcher::Dragon())) {}

private:
    void Capture(const GameGroup& bots, GameEntity& user) const final {
        std::vector<SavableAliveBot> records;
        for (const GameEntity& bot : bots) {
            // The designated initialisers must keep the order in which SavableAliveBot declares
            // its fields, or this does not compile.
            records.push_back({.isGolem = bot.isIronGolem(),
                               .isWarrior = bot.isWarrior(),
                               .armorLevel = bot.armorLevel().value,
                               .weaponLevel = bot.weaponLevel().value,
                               .indexPoint = bot.botWaitPointIndex().value,
                               .type = std::string(bot.unitView().value->GetType().name)});
        }
        user.ReplaceListOfAliveBot(std::move(records));
    }
};

class SaveBotUnitsReactiveSystem final : public BotCaptureSystem {
public:
    explicit SaveBotUnitsReactiveSystem(Contexts& contexts) : BotCaptureSystem(contexts.game, GameMatcher::Bot()) {}

private:
    // Decides only whether to write, not what. A bot marked SavedUnit causes no write on its own,
    // yet the next write still records it, since the group does not look at that mark.
    bool Filter(const GameEntity& bot) const override {
        return bot.isUnit() && !bot.isSavedUnit() && !bot.isRequestCreateGameElement() && !bot.isEnemy() &&
               !bot.isDragon();
    }
};

// Has no combat check of its own, unlike the rules for coins, so a weapon taken during a battle
// also rewrites the list.
class SaveUnitsAfterTakeWeaponREactiveSystem final : public BotCaptureSystem {
public:
    explicit SaveUnitsAfterTakeWeaponREactiveSystem(Contexts& contexts)
        : BotCaptureSystem(contexts.game, GameMatcher::PickupWeapon()) {}

private:
    // Three pickups in one turn give three log lines but a single rewrite of the list.
    void ReactToAll(EntityBatch<GameEntity> pickups) override {
        for (std::size_t i = 0; i < pickups.size(); ++i) Dbg::Log("ReSaveAfter take weapon");
        BotCaptureSystem::ReactToAll(pickups);
    }
};

// Identifies a dead enemy by squad and place together, since places repeat between squads: squad
// 2, place 0 is not squad 3, place 0. LoadDeathEnemyReactiveSystem compares the same pair. As the
// list is rebuilt from the corpses present, enemies that died again on loading are recorded anew.
class DeadEnemyCaptureSystem : public CaptureSystem {
protected:
    /// An enemy that is still only a request is not alive either, but it must not be saved as dead.
    DeadEnemyCaptureSystem(GameContext& game, const Matcher<GameEntity>& trigger)
        : CaptureSystem(game, trigger,
                        GameMatcher::AllOf(GameMatcher::Enemy(), GameMatcher::Unit(), GameMatcher::Index())
                            .NoneOf(GameMatcher::Alive(), GameMatcher::RequestCreateGameElement())) {}

private:
    void Capture(const GameGroup& corpses, GameEntity& user) const final {
        std::vector<SavableDeathEnemy> records;
        for (const GameEntity& corpse : corpses) records.push_back({corpse.squadIndex().value, corpse.index().value});
        user.ReplaceListOfDeathEnemy(std::move(records));
    }
};

// Writes at the end of a battle the kills that SaveEnemyAfterKillNoneCombat passes over while it
// lasts.
class SaveEnemyUnitsReactiveSystem final : public DeadEnemyCaptureSystem {
public:
    explicit SaveEnemyUnitsReactiveSystem(Contexts& contexts)
        : DeadEnemyCaptureSystem(contexts.game, GameMatcher::BattleEnd()) {}
};

class SaveEnemyAfterKillNoneCombat final : public DeadEnemyCaptureSystem {
public:
    explicit SaveEnemyAfterKillNoneCombat(Contexts& contexts)
        : DeadEnemyCaptureSystem(contexts.game, GameMatcher::Death()) {}

private:
    // A kill in combat is left for the end of the battle, so one list covers all its dead.
    bool Filter(const GameEntity& unit) const override { return unit.isEnemy() && !InCombat(); }
};

/// Coins that are off the hero's back, but for those that a pile would make again. Those that the storage has handed
/// out and the hero has not taken are saved with the storage instead.
inline Matcher<GameEntity> UnclaimedCoins() {
    // The two coin rules narrow this matcher in opposite ways: one leaves out TransferedMoney and
    // the other requires it. A coin is therefore never in both lists, which would bring it back
    // twice.
    return Coins::OffSidePiles(GameMatcher::AllOf(GameMatcher::Money(), GameMatcher::UnStackedMoney())
                                   .AnyOf(GameMatcher::Gold(), GameMatcher::Silver())
                                   .NoneOf(GameMatcher::StarterMoney()));
}

// StackedMoney is among the triggers because a coin that joins a stack leaves the group, and the
// list must shrink with it. Each coin that stays in the group must have a position, as it is read
// without a test.
class SaveMoneyOnGroundReactiveSystem final : public CaptureSystem {
public:
    explicit SaveMoneyOnGroundReactiveSystem(Contexts& contexts)
        : CaptureSystem(
              contexts.game,
              GameMatcher::AnyOf(GameMatcher::DroppedSilverMoney(), GameMatcher::DroppedGoldMoney(),
                                 GameMatcher::PlayerMoneyDrop(), GameMatcher::StackedMoney(), GameMatcher::BattleEnd()),
              UnclaimedCoins().NoneOf(GameMatcher::TransferedMoney(), GameMatcher::SilverForConvertor())) {}

private:
    // The end of a battle leads to a write only if combat mode is already off when this runs.
    bool Filter(const GameEntity& cause) const override { return !InCombat() && !cause.isStarterMoney(); }

    void Capture(const GameGroup& coins, GameEntity& user) const override {
        std::vector<SavableMoneyOnBattlefield> records;
        for (const GameEntity& coin : coins) {
            // Tested coin by coin, since a coin held by the storage can still match the group.
            if (!IsHeldByStorage(coin)) records.push_back({coin.isGold(), coin.isSilver(), coin.position().value});
        }
        user.ReplaceListOfMoney(std::move(records));
    }
};

class SaveTransferedStackReactiveSystem final : public CaptureSystem {
public:
    explicit SaveTransferedStackReactiveSystem(Contexts& contexts)
        : CaptureSystem(contexts.game,
                        GameMatcher::AnyOf(GameMatcher::TransferedMoney(), GameMatcher::BattleEnd(),
                                           GameMatcher::StackedMoney(), GameMatcher::GameStarted()),
                        UnclaimedCoins()
                            .AllOf(GameMatcher::TransferedMoney())
                            .NoneOf(GameMatcher::DroppedGoldMoney(), GameMatcher::DroppedSilverMoney())),
          _starterPiles(Coins::Piles(contexts.game, GameComponentsLookup::StarterMoney)) {}

private:
    // The height stored for each carried-over coin, whatever its own: a coin at (3, 1.5, 7) is
    // recorded at (3, 0.2, 7). On loading only this height is used, as x and z then come from the
    // starter pile.
    static constexpr float kHeight = 0.2f;

    /// A loose coin counts when it has just been carried over, for the flag's capture has emptied the other list.
    bool Filter(const GameEntity& cause) const override {
        // A cause that is no loose coin passes the last test at once, while a loose coin without
        // TransferedMoney is refused.
        return !InCombat() && !cause.isStarterMoney() && (!cause.isUnStackedMoney() || cause.isTransferedMoney());
    }

    void Capture(const GameGroup& coins, GameEntity& user) const override {
        std::vector<SavableMoneyinTransferedStack> records;
        for (const GameEntity& coin : coins) {
            if (IsHeldByStorage(coin)) continue;
            // A coin from a side pile or the convertor never had a position of its own.
            const Vector3 spot = coin.hasPosition() ? coin.position().value : PositionOf(*_starterPiles.First());
            records.push_back({coin.isGold(), coin.isSilver(), {spot.x, kHeight, spot.z}});
        }
        user.ReplaceListOfTransferedMoney(std::move(records));
    }

    // Must hold a pile whenever a coin without a position is recorded, because the first pile then
    // supplies the spot.
    GameGroup& _starterPiles;
};

/// Adds to the list of the user data, so that emptying that list forgets the stage's villagers for good.
class SaveVillagerStatusReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit SaveVillagerStatusReactiveSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game, Added(GameMatcher::FreeVillager())), _game(contexts.game) {}

private:
    bool Filter(const GameEntity& villager) const override { return villager.isEnabled(); }

    // Edits a copy of the list and puts it back. Any earlier record with the same index is dropped
    // first, so each villager has at most one: with 1 and 4 in the list, freeing 4 again still
    // leaves two records. This matters on loading, where setting FreeVillager on a restored
    // villager brings it here once more.
    void React(GameEntity& villager) override {
        GameEntity& user = *_game.userDataEntity();
        const int index = villager.index().value;
        std::vector<SaveVillagerOnBattlefield> records = user.listOfFreeVillagers().value;
        std::erase_if(records, [index](const auto& record) { return record.villagerIndexForSave == index; });
        records.push_back({villager.isFreeVillager(), index});
        user.ReplaceListOfFreeVillagers(std::move(records));
        user.systemTriggerSaveData(true);
    }

    GameContext& _game;
};

class SavableChestEmptyReactiveSystem final : public CaptureSystem {
public:
    explicit SavableChestEmptyReactiveSystem(Contexts& contexts)
        : CaptureSystem(contexts.game, GameMatcher::ChestIsEmpty(),
                        GameMatcher::AllOf(GameMatcher::ChestMoney(), GameMatcher::Stack(), GameMatcher::ChestSpawned(),
                                           GameMatcher::ChestIsEmpty())) {}

private:
    // Looks at the chest that caused the run, not at those recorded. A chest marked empty while it
    // is not open causes no write, but a later write still includes it.
    bool Filter(const GameEntity& chest) const override {
        return chest.isChestMoney() && chest.hasIndex() && chest.isOpen();
    }

    void Capture(const GameGroup& chests, GameEntity& user) const override {
        std::vector<SavableChestOnBattlefield> records;
        for (const GameEntity& chest : chests) {
            Dbg::Log(fmt::format("{0}", chests.count()));
            // The group requires ChestIsEmpty, so the stored flag is true here;
            // SaveDestroidChestReactiveSystem skips records where it is false.
            records.push_back({chest.isChestIsEmpty(), chest.index().value});
        }
        user.ReplaceListOfEmptyChests(std::move(records));
    }
};

}  // namespace Saving
