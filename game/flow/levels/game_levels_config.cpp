/*
 * Derives a flat table of stages from the nested level set and fills in its costly part late.
 * Loading checks that each stage name is in the bundle, and SetDataConfig writes one row per
 * stage. The enemy and villager counts stay at 0 until Row or Rows calls CountLevel, which builds
 * the stages of a level through GameLevel::LevelView and keeps the result.
 */
#include "game/flow/levels/game_levels_config.h"

#include <algorithm>

#include "game/flow/levels/game_level_view.h"
#include "game/flow/preview_scene.h"

template <>
struct Engine::FieldTraits<GameLevel> {
    static void Load(GameLevel& stage, const ContentNode& name, const LoadContext& /*context*/) {
        if (!PreviewScene::MyLoadedAssetBundle().Contains(name.AsString()))
            name.Fail(fmt::format(R"(the bundle "{}" has no stage "{}")", PreviewScene::kLevelBundle, name.AsString()));
        // The node is kept, not just its text, so that LevelView can still report a later error
        // against this name.
        stage._name = name;
    }
};

const RegisterAsset<GameLevelsConfigData> kGameLevelsConfigData;

const ContentNode& GameLevel::Name() const {
    if (!_name) throw std::logic_error("A stage of the level set has no name");
    return *_name;
}

// A failed check leaves _levelView empty, so the next call tries again; after a success the checks
// are not repeated.
const GameLevelView& GameLevel::LevelView() const {
    if (_levelView) return *_levelView;
    const ContentNode& name = Name();
    const Template<> tree = PreviewScene::MyLoadedAssetBundle().Find(name.AsString());
    if (!tree)
        name.Fail(fmt::format(R"(the bundle "{}" has no stage "{}")", PreviewScene::kLevelBundle, name.AsString()));
    if (tree->Name() != name.AsString()) name.Fail("a stage goes by the name of its file and must give no other");
    _levelView = Template<GameLevelView>(tree->Find<GameLevelView>());
    if (!_levelView) name.Fail("this stage has no GameLevelView on its root");
    return *_levelView;
}

void GameLevelStage::Describe(Fields& fields) {
    fields.Add("maxPlayerLevel", maxPlayerLevel).Required().AtLeast(1);
    fields.Add("gameLevels", gameLevels).Required();
}

void GameLevelsConfig::Describe(Fields& fields) {
    fields.Add("gameLevelStage", gameLevelStage).Required();
}

// Starts from empty lists, so it can run again. Levels of 2 and 3 stages give _firstRows 0, 2, 5;
// the closing 5 marks the end of the last level.
void GameLevelsConfig::SetDataConfig(GameLevelsConfigData& data) const {
    data.LengthLevelStage = static_cast<int>(gameLevelStage.size());
    data._rows.clear();
    data._firstRows.clear();
    int levelNumber = 0;
    for (const GameLevelStage& level : gameLevelStage) {
        data._firstRows.push_back(data.RowCount());
        const int stageCount = static_cast<int>(level.gameLevels.size());
        int stageNumber = 0;
        for (const GameLevel& stage : level.gameLevels) {
            data._rows.push_back({.LevelName = stage.Name().AsString(),
                                  .LevelNumber = levelNumber,
                                  .StageNumber = stageNumber,
                                  .MaxPlayerLevel = level.maxPlayerLevel,
                                  .CountStageOfLevel = stageCount,
                                  .LastStage = stageNumber + 1 == stageCount ? 1 : 0});
            ++stageNumber;
        }
        ++levelNumber;
    }
    data._firstRows.push_back(data.RowCount());
    data._counted.assign(gameLevelStage.size(), false);
}

const LevelInfo& GameLevelsConfigData::Row(int row) const {
    const LevelInfo& info = _rows.at(static_cast<std::size_t>(row));
    // Writes into the rows in place, so info shows the counts afterwards.
    CountLevel(info.LevelNumber);
    return info;
}

const std::vector<LevelInfo>& GameLevelsConfigData::Rows() const {
    for (int level = 0; level < LengthLevelStage; ++level) CountLevel(level);
    return _rows;
}

// A level without stages shares its first row with the next entry: _firstRows of 0, 2, 2, 5 give
// -1 for level 1 and 2 for level 2. Level 3 throws, because nothing follows the closing entry.
int GameLevelsConfigData::FirstRowOfLevel(int level) const {
    const int first = _firstRows.at(static_cast<std::size_t>(level));
    return first < _firstRows.at(static_cast<std::size_t>(level) + 1) ? first : -1;
}

// Reads _rows directly, since the caps need no stage to be built. An empty table gives 0.
int GameLevelsConfigData::HighestMaxPlayerLevel() const {
    const auto byCap = [](const LevelInfo& a, const LevelInfo& b) { return a.MaxPlayerLevel < b.MaxPlayerLevel; };
    return _rows.empty() ? 0 : std::max_element(_rows.begin(), _rows.end(), byCap)->MaxPlayerLevel;
}

void GameLevelsConfigData::CountLevel(int level) const {
    const auto index = static_cast<std::size_t>(level);
    if (_counted.at(index)) return;
    const std::vector<GameLevel>& stages = levelSet.gameLevelStage[index].gameLevels;
    // The sum is complete before any row is written, and _counted is set last, so a stage that
    // throws leaves the level uncounted and open to another try. Stages with 4 and 6 enemies both
    // get a MaxEnemyOnLevel of 10.
    int enemiesOfLevel = 0;
    for (const GameLevel& stage : stages) enemiesOfLevel += stage.LevelView().EnemyCount();
    for (std::size_t stage = 0; stage < stages.size(); ++stage) {
        LevelInfo& row = _rows[static_cast<std::size_t>(_firstRows[index]) + stage];
        row.EnemyCount = stages[stage].LevelView().EnemyCount();
        row.VillagerCount = stages[stage].LevelView().VillagerCount();
        row.MaxEnemyOnLevel = enemiesOfLevel;
    }
    _counted[index] = true;
}

void GameLevelsConfigData::Describe(Fields& fields) {
    fields.Add("levelSet", levelSet).Required();
    fields.Check([this] {
        levelSet.SetDataConfig(*this);
        return "";
    });
}
