/*
 * Replaces one stage by another through a chain of events. A LoadNextGameLevel event makes
 * StartLoadGameLevelSystem destroy the present stage and raise CleanUpGameLevelCompleted, on which
 * CompleteLoadGameLevelSystem puts up the stage of the player's row and records it in the user
 * data. The row has to be in userDataGameLevel by then, since nothing here advances it. The order
 * in which GameLevelsSystems adds the systems decides which steps wait for the next frame.
 */
#include "game/flow/levels/game_levels_systems.h"

#include "game/core/queries.h"
#include "game/flow/cursed_ground/curse_systems.h"
#include "game/flow/levels/game_level_view.h"
#include "game/flow/levels/game_levels_config.h"
#include "game/flow/preview_scene.h"
#include "game/flow/start_type.h"

namespace {

// Sets its mark once, on construction, and has no work per frame.
class InitializeGameLevelsSystem final : public System {
public:
    explicit InitializeGameLevelsSystem(GameContext& game) { game.isStaticGameLevel(true); }
};

/// Once the old stage is gone, puts up the stage of the player's row.
class CompleteLoadGameLevelSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit CompleteLoadGameLevelSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::CleanUpGameLevelCompleted())),
          _game(game),
          _table(ConfigsCatalogsManager::GetConfig<GameLevelsConfigData>()),
          _players(game.GetGroup(GameMatcher::Player())),
          _flags(game.GetGroup(GameMatcher::WinnerFlag())),
          _villagers(game.GetGroup(GameMatcher::Villager())),
          _villagerCounters(Contexts::sharedInstance().ui.GetGroup(UiMatcher::UIPlayerVillager())) {}

private:
    // However many notices arrive together, one stage is put up. The user data entity must exist,
    // and Row throws if the player's row lies outside the table.
    void ReactToAll(EntityBatch<GameEntity> /*notices*/) override {
        GameEntity& user = *_game.userDataEntity();
        const LevelInfo& row = _table.Row(user.userDataGameLevel().value);
        PreviewScene::MyLoadedAssetBundle()
            .Find(row.LevelName)
            .Instantiate()
            .Get<GameLevelView>()
            .Init(_game.CreateEntity());
        RecordStage(user, row);

        if (row.LevelNumber == 0 && row.StageNumber == 0) {
            for (GameEntity& hero : _players) hero.isPlayerRestoreInitialState(true);
        }
        // Has to follow the stage's Init, which creates the entities of the flag and the villagers
        // that are counted here.
        for (GameEntity& flag : _flags) CountVillagers(flag);
        if (user.userDataGameLevelNumberAnalytic().value == _table.RowCount()) user.ReplaceUserDataGameLoop(true);
        // Both requests come after the record, so the user data already describes the new stage
        // when they are raised.
        user.isUserDataSendAnalyticEventStartGame(true);
        user.systemTriggerSaveData(true);
    }

    static void RecordStage(GameEntity& user, const LevelInfo& row) {
        user.ReplaceUserDataGameLevelStage(row.StageNumber);
        user.ReplaceUserDataGameLevelNumber(row.LevelNumber);
        user.ReplaceUserDataCurrentEnemyOnLevel(row.EnemyCount);
        user.ReplaceUserDataLevelNumberOfCurrentStage(row.StageNumber);
        user.ReplaceUserDataMaxEnemyOnLevel(row.MaxEnemyOnLevel);
        // Goes up by 1 with each stage put up, a resumed or repeated one included.
        user.ReplaceUserDataGameLevelCount(user.userDataGameLevelCount().value + 1);
        user.ReplaceUserDataMaxPlayerLevelOnGameLevel(row.MaxPlayerLevel);
        // The mark is only cleared here, not set: a hero of level 5 keeps it under a cap of 5 and
        // loses it under a cap of 8.
        if (user.userDataPlayerLevel().value < row.MaxPlayerLevel) user.ReplaceUserDataMaxPlayerLevelReached(false);
    }

    // Value and maximum both start at the number of villagers present, so the villagers' entities
    // of the old stage must be gone by now.
    void CountVillagers(GameEntity& flag) const {
        flag.requestSetDefaultState(true);
        flag.ReplaceLockedVillagerCounter(_villagers.count());
        for (UiEntity& counter : _villagerCounters) {
            counter.ReplaceUIPlayerVillagerMaxValue(_villagers.count());
            counter.ReplaceUIPlayerVillagerValue(_villagers.count());
            // Play does not start anew between stages, and a stage resumed with everyone free had no counter.
            if (IsPlaying(_game)) counter.ReplaceUIPlayerVillagerHide(_villagers.empty());
        }
    }

    GameContext& _game;
    const GameLevelsConfigData& _table;
    GameGroup& _players;
    GameGroup& _flags;
    GameGroup& _villagers;
    UiGroup& _villagerCounters;
};

/// Answers a request for a stage by destroying all that belongs to the present one.
class StartLoadGameLevelSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit StartLoadGameLevelSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::LoadNextGameLevel())),
          _game(game),
          _levelContent(game.GetGroup(GameMatcher::GameLevelCleanup())) {}

private:
    // Several requests in one frame cause one clean-up. The event is raised even when there was
    // nothing to destroy, so the first stage takes the same path as later ones.
    void ReactToAll(EntityBatch<GameEntity> /*requests*/) override {
        for (GameEntity& entity : _levelContent) entity.Destroy();
        _game.CreateEntity().eventCleanUpGameLevelCompleted(true);
    }

    GameContext& _game;
    GameGroup& _levelContent;
};

/// Asks for the first stage of the run. Only a stored game brings a start type with it.
class GameLoadPlayerDataCompleteReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit GameLoadPlayerDataCompleteReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::LoadingDataSuccessful())), _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isUserData(); }
    void React(GameEntity& user) override {
        _game.CreateEntity().eventLoadNextGameLevel(true);
        // The presence of an old start type tells the two cases apart, so it is tested before the
        // value is replaced. The new value is what GameLevelContinueReactSystem reacts to.
        user.ReplaceUserDataGameLevelStartType(user.hasUserDataGameLevelStartType() ? StartType::Continue(user)
                                                                                    : StartType::NewGame(user));
    }

    GameContext& _game;
};

/// A continued game reports the stage that the run before it left open.
class GameLevelContinueReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit GameLevelContinueReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::UserDataGameLevelStartType())) {}

private:
    // The component's presence is checked before its value is read. A new game stops here.
    bool Filter(const GameEntity& entity) const override {
        return entity.hasUserDataGameLevelStartType() &&
               StartType::IsContinue(entity.userDataGameLevelStartType().value);
    }
    void React(GameEntity& user) override { user.isUserDataSendAnalyticEventPreviousEndGame(true); }
};

}  // namespace

// A request raised by GameLoadPlayerDataCompleteReactSystem in frame 1 comes after
// StartLoadGameLevelSystem has had its turn, so the clean-up is in frame 2 and the stage appears
// in frame 3. GameLevelContinueReactSystem is last, so it can answer the start type in the frame
// that sets it.
GameLevelsSystems::GameLevelsSystems(GameContext& game) {
    Add<DetectCursedBlocksReactSystem>(game);
    Add<ClearAllCurseBlocksReactiveSystem>(game);
    Add<InitializeGameLevelsSystem>(game);
    Add<CompleteLoadGameLevelSystem>(game);  // before the clean-up, so the world is empty for one frame
    Add<StartLoadGameLevelSystem>(game);
    Add<GameLoadPlayerDataCompleteReactSystem>(game);
    Add<GameLevelContinueReactSystem>(game);
}
