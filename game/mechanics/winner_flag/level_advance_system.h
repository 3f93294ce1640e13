#pragma once

#include "game/core/prelude.h"
#include "game/flow/levels/game_levels_config.h"
#include "game/flow/storage/data_storage_group_systems.h"
#include "game/player/control.h"

/// Moves the player on to the next row of the level table: by way of the victory screen after a level's last stage,
/// else by the camera's return to the base.
class CapturedWinnerFlagReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    CapturedWinnerFlagReactiveSystem(GameContext& game, StateContext& state)
        : BatchReactiveSystem(game, Added(GameMatcher::CapturedWinnerFlag())),
          _game(game),
          _state(state),
          _table(ConfigsCatalogsManager::GetConfig<GameLevelsConfigData>()),
          _rigs(game.GetGroup(GameMatcher::GameCamera())),
          _flags(game.GetGroup(GameMatcher::WinnerFlag())) {}

private:
    /// The levels before this one teach the game, and are not played again.
    static constexpr int kFirstReplayedLevel = 4;

    void ReactToAll(EntityBatch<GameEntity> /*requests*/) override {
        GameEntity& user = *_game.userDataEntity();
        const int row = user.userDataGameLevel().value;
        const int stagesWon = user.userDataGameLevelNumberAnalytic().value;

        user.ReplaceUserDataGameLevel(NextRow(row, stagesWon));
        if (EndsLevel(row)) {
            _state.appStateEntity()->transitionVictory(true);
        } else {
            ReturnToBase();
        }
        user.ReplaceUserDataGameLevelNumberAnalytic(stagesWon + 1);
        user.ReplaceUserDataGameLevelPlayTime(SecondsPlayed(user));
        user.isUserDataSendAnalyticEventEndGame(true);
        user.systemTriggerSaveData(true);
        // The victory screen shows at the end of this frame, before the request is served: the stage is kept first.
        Core::DataStorage::SaveDurably(user, _game);
    }

    bool EndsLevel(int row) const { return _table.Row(row).LastStage == 1; }

    /// Once the table is played through, every level that is won uses up a draw, but only the last row follows it.
    int NextRow(int row, int stagesWon) {
        if (_replayPool.empty()) FillReplayPool();
        const int lastRow = _table.RowCount() - 1;
        const int drawn = stagesWon >= lastRow && EndsLevel(row) ? DrawReplay() : 0;
        return row < lastRow ? row + 1 : drawn;
    }

    void FillReplayPool() {
        for (int level = kFirstReplayedLevel; level < _table.LengthLevelStage; ++level) {
            if (const int row = _table.FirstRowOfLevel(level); row >= 0) _replayPool.push_back(row);
        }
    }

    /// A table too short to have levels for replaying starts over.
    int DrawReplay() {
        if (_replayPool.empty()) return 0;
        const auto entry = _replayPool.begin() + Random().Range(0, static_cast<int>(_replayPool.size()));
        const int row = *entry;
        _replayPool.erase(entry);
        return row;
    }

    void ReturnToBase() const {
        for (GameEntity& flag : _flags) flag.isCapturedWinFlag(true);
        for (GameEntity& rig : _rigs) {
            rig.isReturnToBase(true);
            _game.currentGameEntity()->isNextStageState(true);
        }
        Control::RequestCamera(_game, CameraIndex::kBase);
    }

    static int SecondsPlayed(const GameEntity& user) {
        if (!user.hasUserDataGameLevelStartPlayTime()) return 0;
        return static_cast<int>(Time::WallClock().SecondsSince(user.userDataGameLevelStartPlayTime().value));
    }

    GameContext& _game;
    StateContext& _state;
    const GameLevelsConfigData& _table;
    GameGroup& _rigs;
    GameGroup& _flags;
    /// The first rows of the levels that have not been drawn yet. It is not saved.
    std::vector<int> _replayPool;
};
