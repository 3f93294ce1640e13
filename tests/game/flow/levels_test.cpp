/*
 * Builds small campaigns out of generated stages and checks the table of rows derived from them,
 * and what loading a row writes to the user's data. A test first supplies stages and the level
 * list, then boots to the menu, and then asks for a row through an event entity. The content has
 * to be in place before the boot, which reads it. Squad sizes are the main input, since enemy
 * counts and squad numbers follow from them.
 */
#include "engine/content/content_library.h"
#include "game/flow/levels/game_levels_config.h"
#include "tests/support/game_test.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;

class LevelsTest : public GameTest {
protected:
    /// A campaign of the first shipped stage with other squads, of these sizes, under the names "a", "b"...
    void UseStages(const std::vector<std::vector<int>>& stages, std::string_view levels) {
        // The letter advances once per stage, so the position in the outer list decides the name:
        // {{1}, {2, 1}, {4}} supplies "a" with one enemy, "b" with three in two squads, and "c"
        // with four. The level list passed in has to use these letters.
        char name = 'a';
        for (const std::vector<int>& sizes : stages) {
            std::vector<std::string> squads;
            for (const int size : sizes) {
                // Doubled braces are literal braces to fmt; the lone {} takes the squad's size. A
                // size of 0 still makes a squad area, but one with no units in it.
                squads.push_back(fmt::format(
                    R"({{"behaviours": {{"EnemyUnitArea": {{"units": "*"}}}}, "position": [0, 0, 20], "children": [
                    {{"template": "units/enemy_warrior", "row": {{"count": {}, "step": [2, 0, 0]}}}}]}})",
                    size));
            }
            Service<ContentLibrary>().Supply(fmt::format("streaming/levelandroid/{}", name++),
                                             fmt::format(R"({{
                "behaviours": {{"GameLevelView": {{"enemyUnitAreas": "Squads/*", "winnerFlagView": "Flag"}}}},
                "children": [{{"name": "Squads", "children": [{}]}}, {{"name": "Flag", "template": "stage/flag"}}]}})",
                                                         fmt::join(squads, ",")));
        }
        // The list is put in unquoted, so it must be valid JSON by itself.
        AmendContent("Configs/values/levels", fmt::format(R"({{"levelSet": {{"gameLevelStage": {}}}}})", levels));
    }

    // The row is stored before the event is raised, as the event itself carries no row number.
    // Four frames then let the old stage go and the new one stand.
    void LoadRow(int row) {
        User().ReplaceUserDataGameLevel(row);
        game().CreateEntity().eventLoadNextGameLevel(true);
        Step(4);
    }
};

TEST_F(LevelsTest, TheTableFollowsFromTheStagesAndALoadRecordsItsRow) {
    UseStages({{1}, {2, 1}, {4}},
              R"([{"maxPlayerLevel": 3, "gameLevels": ["a"]}, {"maxPlayerLevel": 5, "gameLevels": ["b", "c"]}])");
    BootToMenu();
    // Stage "b" holds 2 + 1 = 3 enemies and "c" holds 4, so both rows of the second level carry
    // the level's total of 7. The closing 1 marks the last stage of a level: "a" is alone in its
    // own, and "c" ends the second.
    EXPECT_THAT(ConfigsCatalogsManager::GetConfig<GameLevelsConfigData>().Rows(),
                ElementsAre(FieldsAre("a", 0, 0, 1, 0, 3, 1, 1, 1), FieldsAre("b", 1, 0, 3, 0, 5, 2, 7, 0),
                            FieldsAre("c", 1, 1, 4, 0, 5, 2, 7, 1)));

    // Three rows exist, and a number of 3 is what turns the game loop on when the row is loaded.
    User().ReplaceUserDataGameLevelNumberAnalytic(3);
    LoadRow(2);

    EXPECT_EQ(All(GameMatcher::Enemy()).count(), 4);
    // Row 2 is the second stage of the second level, and both are recorded counting from 0.
    EXPECT_EQ(User().userDataGameLevelNumber().value, 1);
    EXPECT_EQ(User().userDataGameLevelStage().value, 1);
    EXPECT_EQ(User().userDataMaxPlayerLevelOnGameLevel().value, 5);
    EXPECT_TRUE(User().userDataGameLoop().value);
}

TEST_F(LevelsTest, AStageIsBuiltOnlyWhenARowOfItsLevelIsAskedFor) {
    UseStages({{2}}, R"([{"maxPlayerLevel": 3, "gameLevels": ["a"]}, {"maxPlayerLevel": 5, "gameLevels": ["b"]}])");
    // This replaces the "b" that UseStages supplied with a stage lacking its GameLevelView, which
    // can be noticed only by building it.
    Service<ContentLibrary>().Supply("streaming/levelandroid/b", R"({"children": [{"name": "Squads"}]})");
    BootToMenu();
    const GameLevelsConfigData& table = ConfigsCatalogsManager::GetConfig<GameLevelsConfigData>();
    // Row count, first rows and caps come from the level list alone, so these answers do not touch
    // the broken stage.
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.FirstRowOfLevel(1), 1);
    EXPECT_EQ(table.HighestMaxPlayerLevel(), 5);
    EXPECT_EQ(table.Row(0).MaxEnemyOnLevel, 2);

    // Asking for row 1 builds the stage of its level, and the fault comes out here instead of at
    // the boot.
    EXPECT_THAT([&table] { (void)table.Row(1); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("this stage has no GameLevelView")));
}

TEST_F(LevelsTest, AnEmptySquadTakesNoNumberAndAnEmptyStageDoesNotUpsetTheNext) {
    UseStages({{}, {3, 0, 2}}, R"([{"maxPlayerLevel": 3, "gameLevels": ["a", "b"]}])");
    BootToMenu();
    // The first stage has no enemies, so the spawn counter is still there when the next one loads;
    // loading a stage with enemies must end without it.
    ASSERT_TRUE(game().hasEnemySpawnCounter());

    LoadRow(1);

    std::vector<std::pair<int, int>> places;
    for (const GameEntity& enemy : All(GameMatcher::Enemy()))
        places.emplace_back(enemy.squadIndex().value, enemy.index().value);
    // Sizes 3, 0 and 2 give squads 0 and 1: the empty squad is passed over, and the pair after it
    // takes number 1 rather than 2.
    EXPECT_THAT(places, testing::UnorderedElementsAre(Pair(0, 0), Pair(0, 1), Pair(0, 2), Pair(1, 0), Pair(1, 1)));
    EXPECT_FALSE(game().hasEnemySpawnCounter());
}

TEST_F(LevelsTest, AHigherCapReopensLevellingAndTheGameLoopsOnceEveryRowIsWon) {
    UseStages({{}, {3}},
              R"([{"maxPlayerLevel": 3, "gameLevels": ["a"]}, {"maxPlayerLevel": 5, "gameLevels": ["b", "b"]}])");
    PrepareProgress({{"UserDataPlayerLevel", "3"},
                     {"UserDataMaxPlayerLevelReached", "true"},
                     {"UserDataGameLevelNumberAnalytic", "2"}});
    BootToMenu();
    // "b" is listed twice and counted twice, which makes the level's total 3 + 3 = 6.
    EXPECT_THAT(ConfigsCatalogsManager::GetConfig<GameLevelsConfigData>().Rows(),
                ElementsAre(FieldsAre("a", 0, 0, 0, 0, 3, 1, 0, 1), FieldsAre("b", 1, 0, 3, 0, 5, 2, 6, 0),
                            FieldsAre("b", 1, 1, 3, 0, 5, 2, 6, 1)));
    // Player level 3 meets the first level's cap of 3, so the saved flag stands. Row 2 raises the
    // cap to 5, and loading it has to clear the flag.
    EXPECT_TRUE(User().userDataMaxPlayerLevelReached().value);
    EXPECT_FALSE(User().userDataGameLoop().value);

    User().ReplaceUserDataGameLevelNumberAnalytic(3);
    LoadRow(2);

    EXPECT_EQ(User().userDataMaxPlayerLevelOnGameLevel().value, 5);
    EXPECT_FALSE(User().userDataMaxPlayerLevelReached().value);
    EXPECT_TRUE(User().userDataGameLoop().value);
}

}  // namespace
