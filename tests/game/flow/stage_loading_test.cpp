/*
 * Checks the level table, the numbering of squads and the user's level records on one fixed
 * campaign that the fixture builds for each test. The constructor supplies the stages and the
 * level list before a test boots, so a test can go straight to booting and loading rows. The
 * campaign covers the edge cases by its shape: its first stage has no enemies, the other has an
 * empty squad in the middle, and that same stage is listed twice.
 */
#include "engine/content/content_library.h"
#include "game/flow/levels/game_levels_config.h"
#include "tests/support/game_test.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;

/// A campaign of two levels, made of a stage without enemies and one with squads of three, none and two.
class StageLoadingTest : public GameTest {
protected:
    StageLoadingTest() {
        SkipTutorial();
        MakeStage("stage_0_0", "");
        // The squads stand 4 units apart in depth, at 12, 16 and 20, in front of the flag at 30.
        MakeStage("stage_1_0", fmt::format("{},{},{}", Squad(3, 12), Squad(0, 16), Squad(2, 20)));
        AmendContent("Configs/values/levels", R"({"levelSet": {"gameLevelStage": [
            {"maxPlayerLevel": 3, "gameLevels": ["stage_0_0"]},
            {"maxPlayerLevel": 5, "gameLevels": ["stage_1_0", "stage_1_0"]}]}})");
    }

    // Units are set out along x from 0 in steps of 2, so a squad of three stands at 0, 2 and 4.
    // With size 0 the join gives an empty text and the children become an empty list, which is
    // still valid JSON.
    static std::string Squad(int size, int z) {
        std::vector<std::string> units;
        for (int x = 0; x < size; ++x)
            units.push_back(fmt::format(R"({{"template": "units/enemy_warrior", "position": [{}, 0, 0]}})", 2 * x));
        return fmt::format(
            R"({{"position": [0, 0, {}], "behaviours": {{"EnemyUnitArea": {{"units": "./*"}}}}, "children": [{}]}})", z,
            fmt::join(units, ","));
    }

    static void MakeStage(const std::string& name, std::string_view squads) {
        Service<ContentLibrary>().Supply("streaming/levelandroid/" + name, fmt::format(R"({{
            "behaviours": {{"GameLevelView": {{"enemyUnitAreas": "Squads/*", "winnerFlagView": "Flag"}}}},
            "children": [
                {{"name": "Squads", "children": [{}]}},
                {{"name": "Flag", "template": "stage/flag", "position": [0, 0, 30]}},
                {{"template": "world/land", "position": [0, 0, 20], "scale": [20, 1, 36]}}]}})",
                                                                                       squads));
    }

    void LoadRow(int row) {
        // The event says only that a stage should load; which one is read from the user's data, so
        // the row has to be set first.
        User().ReplaceUserDataGameLevel(row);
        game().CreateEntity().eventLoadNextGameLevel(true);
        Step(4);
    }
};

TEST_F(StageLoadingTest, TheTableHasARowForEachStage) {
    Boot();
    // The second stage holds 3 + 0 + 2 = 5 enemies. Being listed twice it makes two rows, told
    // apart by the stage within the level, and the level's total is 10. The last field is 1 on the
    // row that ends a level.
    EXPECT_THAT(
        ConfigsCatalogsManager::GetConfig<GameLevelsConfigData>().LevelInfos,
        ElementsAre(FieldsAre("stage_0_0", 0, 0, 0, 0, 3, 1, 0, 1), FieldsAre("stage_1_0", 1, 0, 5, 0, 5, 2, 10, 0),
                    FieldsAre("stage_1_0", 1, 1, 5, 0, 5, 2, 10, 1)));
}

TEST_F(StageLoadingTest, SquadsAreNumberedWithoutGapsEvenAfterAStageWithoutEnemies) {
    BootToMenu();
    // Row 0 spawned nobody, so the counter is still present. It must not shift the numbers of the
    // stage loaded next.
    ASSERT_TRUE(game().hasEnemySpawnCounter());

    LoadRow(1);

    std::vector<std::pair<int, int>> enemies;
    for (const GameEntity& enemy : All(GameMatcher::Enemy()))
        enemies.emplace_back(enemy.squadIndex().value, enemy.index().value);
    // The empty middle squad uses up no number: its successor is squad 1, and unit numbers start
    // at 0 again within each squad.
    EXPECT_THAT(enemies, testing::UnorderedElementsAre(Pair(0, 0), Pair(0, 1), Pair(0, 2), Pair(1, 0), Pair(1, 1)));
    EXPECT_FALSE(game().hasEnemySpawnCounter());
}

TEST_F(StageLoadingTest, AHigherCapReopensLevellingAndTheGameLoopsOnceEveryRowIsWon) {
    PrepareProgress({{"UserDataPlayerLevel", "3"},
                     {"UserDataMaxPlayerLevelReached", "true"},
                     {"UserDataGameLevelNumberAnalytic", "2"}});
    BootToMenu();
    // The boot loads row 0, whose cap of 3 equals the player's level, and a number of 2 is still
    // short of the three rows. Both flags therefore keep their values until row 2 is loaded.
    EXPECT_TRUE(User().userDataMaxPlayerLevelReached().value);
    EXPECT_FALSE(User().userDataGameLoop().value);

    User().ReplaceUserDataGameLevelNumberAnalytic(3);
    LoadRow(2);

    // The cap rises to 5 above a player at level 3, so the flag for having reached the maximum has
    // to be taken back.
    EXPECT_EQ(User().userDataMaxPlayerLevelOnGameLevel().value, 5);
    EXPECT_FALSE(User().userDataMaxPlayerLevelReached().value);
    EXPECT_TRUE(User().userDataGameLoop().value);
}

}  // namespace
