#include "game/flow/levels/game_levels_config.h"

#include "game/flow/levels/game_level_view.h"
#include "game/flow/preview_scene.h"

template <>
struct Engine::FieldTraits<GameLevel> {
    static void Load(GameLevel& stage, const ContentNode& name, const LoadContext& /*context*/) {
        const Template<> tree = PreviewScene::MyLoadedAssetBundle().Find(name.AsString());
        if (!tree)
            name.Fail(fmt::format(R"(the bundle "{}" has no stage "{}")", PreviewScene::kLevelBundle, name.AsString()));
        if (tree->Name() != name.AsString()) name.Fail("a stage goes by the name of its file and must give no other");
        stage.levelView = Template<GameLevelView>(tree->Find<GameLevelView>());
        if (!stage.levelView) name.Fail("this stage has no GameLevelView on its root");
    }
};

const RegisterAsset<GameLevelsConfigData> kGameLevelsConfigData;

const GameLevelView& GameLevel::LevelView() const {
    if (!levelView) throw std::logic_error("GameLevel does not contain reference to LevelSchema!");
    return *levelView;
}

void GameLevelStage::Describe(Fields& fields) {
    fields.Add("maxPlayerLevel", maxPlayerLevel).Required().AtLeast(1);
    fields.Add("gameLevels", gameLevels).Required();
}

void GameLevelsConfig::Describe(Fields& fields) {
    fields.Add("gameLevelStage", gameLevelStage).Required();
}

void GameLevelsConfig::SetDataConfig(GameLevelsConfigData& data) const {
    data.LengthLevelStage = static_cast<int>(gameLevelStage.size());
    data.LevelInfos.clear();
    int levelNumber = 0;
    for (const GameLevelStage& level : gameLevelStage) {
        const int stageCount = static_cast<int>(level.gameLevels.size());
        int enemiesOfLevel = 0;
        for (const GameLevel& stage : level.gameLevels) enemiesOfLevel += stage.LevelView().EnemyCount();

        int stageNumber = 0;
        for (const GameLevel& stage : level.gameLevels) {
            const GameLevelView& view = stage.LevelView();
            data.LevelInfos.push_back({.LevelName = view.Name(),
                                       .LevelNumber = levelNumber,
                                       .StageNumber = stageNumber,
                                       .EnemyCount = view.EnemyCount(),
                                       .VillagerCount = view.VillagerCount(),
                                       .MaxPlayerLevel = level.maxPlayerLevel,
                                       .CountStageOfLevel = stageCount,
                                       .MaxEnemyOnLevel = enemiesOfLevel,
                                       .LastStage = stageNumber + 1 == stageCount ? 1 : 0});
            ++stageNumber;
        }
        ++levelNumber;
    }
}

void GameLevelsConfigData::Describe(Fields& fields) {
    fields.Add("levelSet", levelSet).Required();
    fields.Check([this] {
        levelSet.SetDataConfig(*this);
        return "";
    });
}
