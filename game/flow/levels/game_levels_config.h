#pragma once

#include "game/core/configs/config.h"

class GameLevelView;
class GameLevelsConfigData;

/// One row of the level table: a stage. Levels and stages count from 0.
struct LevelInfo {
    /// The stage's name in the level bundle.
    std::string LevelName;
    int LevelNumber = 0;
    int StageNumber = 0;
    int EnemyCount = 0;
    int VillagerCount = 0;
    /// The cap on the hero's level.
    int MaxPlayerLevel = 0;
    int CountStageOfLevel = 0;
    /// The enemies of all the level's stages.
    int MaxEnemyOnLevel = 0;
    /// 1 for the last stage of a level, else 0.
    int LastStage = 0;
};

/// One stage of the level set, written as its name in the level bundle.
struct GameLevel {
    Template<GameLevelView> levelView;

    const GameLevelView& LevelView() const;
};

/// One level of the level set.
struct GameLevelStage {
    int maxPlayerLevel = 0;
    std::vector<GameLevel> gameLevels;

    void Describe(Fields& fields);
};

/// The level set, as designers write it.
struct GameLevelsConfig {
    std::vector<GameLevelStage> gameLevelStage;

    void Describe(Fields& fields);
    /// Derives the level table.
    void SetDataConfig(GameLevelsConfigData& data) const;
};

/// The level table, derived from the level set when it is loaded.
class GameLevelsConfigData final : public Config {
public:
    static constexpr std::string_view kTypeName = "GameLevelsConfigData";

    void Describe(Fields& fields) override;

    int RowCount() const { return static_cast<int>(LevelInfos.size()); }
    /// Throws for a row outside the table.
    const LevelInfo& Row(int row) const { return LevelInfos.at(static_cast<std::size_t>(row)); }

    /// The number of levels.
    int LengthLevelStage = 0;
    /// Level by level, and within a level stage by stage.
    std::vector<LevelInfo> LevelInfos;

private:
    GameLevelsConfig levelSet;
};
