/*
 * Creates the one user data entity, gives it defaults, asks for its load and carries the result
 * on. A failed load raises LoadingDataSuccessful itself, so both outcomes pass through the
 * completion systems; launchers and armouries work the same way. For the user, completion limits
 * the numbers, takes over the time of the last closing and moves the app state to loading. When
 * play starts and when it is won, the villager counter is brought up to date and a save is
 * requested.
 */
#include "game/flow/user_data/user_data_systems.h"

#include "engine/storage/store.h"
#include "game/core/configs/game_config.h"
#include "game/core/store_keys.h"
#include "game/flow/user_data/progress_limits.h"

namespace Core::UserData {
namespace {

/// The entity exists from the building of the tree on, so that other constructors can keep it.
class UserDataInitializeSystem final : public InitializeSystem {
public:
    // Until Initialize runs the entity carries just its flag from here, so another constructor may
    // keep it but must not yet read its values.
    explicit UserDataInitializeSystem(GameContext& game) : _game(game) { game.isUserData(true); }

    void Initialize() override {
        GameEntity& user = *_game.userDataEntity();
        user.AddDataKey(std::string(GameConfig::PlayerDataKey));
        // Hero levels count from 1, which is also the lower limit in KeepProgressInLimits, while
        // level rows and numbers start at 0.
        user.AddUserDataPlayerLevel(1);
        user.AddUserDataMaxPlayerLevel(100);
        user.AddUserDataMaxPlayerLevelOnGameLevel(3);
        user.AddUserDataMaxPlayerLevelReached(false);
        user.AddPlayerLevelUpPlayAnimation(false);
        user.AddUserDataGameLoop(false);
        user.AddUserDataGold(0);
        user.AddUserDataSilver(0);
        user.AddUserDataPercentOfLoosedGold(0.0f);
        user.AddUserDataHelpToPlayerWithGold(false);
        user.AddUserDataGameLevelNumberAnalytic(0);
        user.AddUserDataGameLevelProgress(0.0f);
        // The lists are added empty, so later code can read them without first testing that they
        // are there.
        user.AddListOfAliveBot({});
        user.AddListOfDeathEnemy({});
        user.AddListOfMoney({});
        user.AddListOfTransferedMoney({});
        user.AddListOfFreeVillagers({});
        user.AddListOfEmptyChests({});
        user.AddUserDataDeathEnemyOnLevel(0);
        user.AddUserDataMaxEnemyOnLevel(0);
        user.AddUserDataLevelNumberOfCurrentStage(0);
        user.AddUserDataGameLevelStage(0);
        user.AddUserDataGameLevel(0);
        user.AddUserDataGameLevelNumber(0);
        user.AddUserDataGameLevelCount(0);
        user.AddUserDataGameLevelLoop(1);
        user.AddTutorialEnded(false);
        user.AddTutorialCurrentStep(0);
        // Comes last, when the defaults are in place: a failed load goes on with these values and
        // stores them.
        user.systemTriggerLoadData(true);
    }

private:
    GameContext& _game;
};

/// The base of the reactions to one result of a load, for entities of one kind.
template <auto Result, bool (GameEntity::*IsKind)() const>
class LoadResultSystem : public ReactiveSystem<GameEntity> {
public:
    // Result is a matcher function given as a template argument and called here, so a derived
    // class fixes its trigger in its base and has only React left to write.
    explicit LoadResultSystem(GameContext& game) : ReactiveSystem(game, Added(Result())) {}

private:
    // User data, launchers and armouries share the same result flags. Without this test an
    // armoury's load would, for example, also move the app state on.
    bool Filter(const GameEntity& entity) const final { return (entity.*IsKind)(); }
};

template <bool (GameEntity::*IsKind)() const>
using OnLoadFailed = LoadResultSystem<GameMatcher::LoadingDataFailed, IsKind>;
template <bool (GameEntity::*IsKind)() const>
using OnLoaded = LoadResultSystem<GameMatcher::LoadingDataSuccessful, IsKind>;

/// A first run stores its defaults, and then goes on as if it had loaded them.
class UserDataLoadFailedSystem final : public OnLoadFailed<&GameEntity::isUserData> {
    using LoadResultSystem::LoadResultSystem;

    // Without the second flag a first run would not reach UserDataLoadCompleteSystem, and the app
    // state would not move on to loading.
    void React(GameEntity& user) override {
        user.systemTriggerSaveData(true);
        user.systemTriggerLoadingDataSuccessful(true);
    }
};

class UserDataLoadCompleteSystem final : public OnLoaded<&GameEntity::isUserData> {
public:
    UserDataLoadCompleteSystem(GameContext& game, StateContext& state) : LoadResultSystem(game), _state(state) {}

private:
    // The limits come before the transition, so what the loading state reads from these numbers is
    // already in range. After a failed load this runs too, on the defaults.
    void React(GameEntity& user) override {
        KeepProgressInLimits(user);
        _state.appStateEntity()->transitionLoading(true);
    }

    StateContext& _state;
};

/// The stored time is reset, so that it is reported once.
class UserDataLoadLastTimeComponentSystem final : public OnLoaded<&GameEntity::isUserData> {
    using LoadResultSystem::LoadResultSystem;

    // The time must be copied to the user before the store is overwritten, or it would be lost.
    // After that the store holds 0 until a new closing time is written, so a second load before
    // then reports 0.
    void React(GameEntity& user) override {
        Store& store = Service<Store>();
        user.ReplaceUserDataGameWasClosedTime(store.GetInt(StoreKeys::kLastTimeGameClosed));
        store.SetInt(StoreKeys::kLastTimeGameClosed, 0);
    }
};

/// A new launcher is ready to throw.
class LaucherDataLoadFailedSystem final : public OnLoadFailed<&GameEntity::isLauncher> {
    using LoadResultSystem::LoadResultSystem;

    // The timer is set before the save is requested, so the first stored data of a launcher
    // already contains it.
    void React(GameEntity& launcher) override {
        launcher.ReplaceTimerReady(0);
        launcher.systemTriggerSaveData(true);
        launcher.systemTriggerLoadingDataSuccessful(true);
    }
};

class ArmoryDataLoadFailedSystem final : public OnLoadFailed<&GameEntity::isArmoury> {
    using LoadResultSystem::LoadResultSystem;

    // Requests no save, unlike the user and the launcher. The completion that follows uses the
    // weapon quantity the armoury already has, so that component must be present even when nothing
    // was loaded.
    void React(GameEntity& armoury) override { armoury.systemTriggerLoadingDataSuccessful(true); }
};

/// No warrior has claimed a weapon yet.
class ArmoryDataLoadCompleteSystem final : public OnLoaded<&GameEntity::isArmoury> {
    using LoadResultSystem::LoadResultSystem;

    // Copies the stock into the available count: with 4 weapons in the armoury, 4 can be claimed.
    // Running after the load matters, because the stock may have just been replaced by the saved
    // one.
    void React(GameEntity& armoury) override {
        armoury.ReplaceArmouryCurentQuantityAvailableWeapon(armoury.armouryCurentQuantityWeapon().value);
    }
};

/// Shows the villager counter if there is someone to free, and notes when play began.
class StartPlayGameLevelReactSystem final : public BatchReactiveSystem<GameEntity> {
public:
    StartPlayGameLevelReactSystem(GameContext& game, UiContext& ui)
        : BatchReactiveSystem(game, Added(GameMatcher::GameStarted())),
          _game(game),
          _flags(game.GetGroup(GameMatcher::WinnerFlag())),
          _counters(ui.GetGroup(UiMatcher::UIPlayerVillager())) {}

private:
    // With 3 locked villagers the counter shows 0 of 3; with none it is hidden and keeps its old
    // numbers, which do not show. The loops are meant for a single flag: with more, the last one
    // decides whether the counter is hidden.
    void ReactToAll(EntityBatch<GameEntity> /*games*/) override {
        for (UiEntity& counter : _counters) {
            for (const GameEntity& flag : _flags) {
                const int locked = flag.lockedVillagerCounter().value;
                if (locked != 0) {
                    counter.ReplaceUIPlayerVillagerMaxValue(locked);
                    counter.ReplaceUIPlayerVillagerValue(0);
                }
                counter.ReplaceUIPlayerVillagerHide(locked == 0);
            }
        }
        GameEntity& user = *_game.userDataEntity();
        // Set before the save is requested, so the start time is part of what is stored.
        user.ReplaceUserDataGameLevelStartPlayTime(Time::WallClock());
        user.systemTriggerSaveData(true);
    }

    GameContext& _game;
    GameGroup& _flags;
    UiGroup& _counters;
};

// Reacts to the app state's Victory, but changes only the counters and the user data, which live
// in other contexts.
class UserWonTheGameReactSystem final : public ReactiveSystem<StateEntity> {
public:
    UserWonTheGameReactSystem(StateContext& state, GameContext& game, UiContext& ui)
        : ReactiveSystem(state, Added(StateMatcher::Victory())),
          _game(game),
          _flags(game.GetGroup(GameMatcher::WinnerFlag())),
          _counters(ui.GetGroup(UiMatcher::UIPlayerVillager())) {}

private:
    void React(StateEntity& /*appState*/) override {
        for (UiEntity& counter : _counters) {
            for (const GameEntity& flag : _flags) {
                // This can only hide: where villagers are still locked, the counter stays as it
                // was. The save below is requested in both cases.
                if (flag.lockedVillagerCounter().value == 0) counter.ReplaceUIPlayerVillagerHide(true);
            }
        }
        _game.userDataEntity()->systemTriggerSaveData(true);
    }

    GameContext& _game;
    GameGroup& _flags;
    UiGroup& _counters;
};

// A loaded launcher, a defeat and a restart change nothing in the player's progress.
class LaucherDataLoadCompleteSystem final : public System {};
class UserFailedTheGameLevelReactSystem final : public System {};
class UserRestartCurrentGameLevelReactSystem final : public System {};

}  // namespace

UserDataSystems::UserDataSystems(GameContext& game, StateContext& state) {
    UiContext& ui = Contexts::sharedInstance().ui;
    // Added first, because its constructor creates the user data entity, and systems built after
    // it may look that entity up.
    Add<UserDataInitializeSystem>(game);
    Add<UserDataLoadFailedSystem>(game);  // each failure before its completion, which then follows in the same frame
    Add<UserDataLoadCompleteSystem>(game, state);
    Add<UserDataLoadLastTimeComponentSystem>(game);
    Add<LaucherDataLoadFailedSystem>(game);
    Add<LaucherDataLoadCompleteSystem>();
    Add<ArmoryDataLoadFailedSystem>(game);
    Add<ArmoryDataLoadCompleteSystem>(game);
    Add<StartPlayGameLevelReactSystem>(game, ui);
    Add<UserWonTheGameReactSystem>(state, game, ui);
    Add<UserFailedTheGameLevelReactSystem>();
    Add<UserRestartCurrentGameLevelReactSystem>();
}

}  // namespace Core::UserData
