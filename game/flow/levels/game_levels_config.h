#pragma once

#include <optional>
#include <string>
#include <vector>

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

/// One stage of the level set, written as its name in the level bundle. The stage is built when it is first asked for.
class GameLevel {
public:
    /// The name, as written.
    const ContentNode& Name() const;
    /// Builds the stage the first time, and throws a `ContentError` if its file is not a stage.
    const GameLevelView& LevelView() const;

private:
    friend struct Engine::FieldTraits<GameLevel>;

    std::optional<ContentNode> _name;
    mutable Template<GameLevelView> _levelView;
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
    /// Derives the level table, all but the counts of enemies and villagers.
    void SetDataConfig(GameLevelsConfigData& data) const;
};

/// The level table, derived from the level set when it is loaded. The counts of a level's rows come from its stages,
/// which are built when one of those rows is first asked for, and not before.
class GameLevelsConfigData final : public Config {
public:
    static constexpr std::string_view kTypeName = "GameLevelsConfigData";

    void Describe(Fields& fields) override;

    int RowCount() const { return static_cast<int>(_rows.size()); }
    /// Throws for a row outside the table, and a `ContentError` for a stage of its level that cannot be built.
    const LevelInfo& Row(int row) const;
    /// Level by level, and within a level stage by stage: builds every stage.
    const std::vector<LevelInfo>& Rows() const;
    /// The row of a level's first stage, or -1 for a level without stages. Throws for a level outside the set.
    int FirstRowOfLevel(int level) const;
    /// The highest cap on the hero's level, of all rows.
    int HighestMaxPlayerLevel() const;

    /// The number of levels.
    int LengthLevelStage = 0;

private:
    friend struct GameLevelsConfig;

    void CountLevel(int level) const;

    GameLevelsConfig levelSet;
    mutable std::vector<LevelInfo> _rows;
    std::vector<int> _firstRows;         // of each level, and one more for the end
    mutable std::vector<bool> _counted;  // of each level
};
