/*
 * Checks what capturing the winner flag requires and what it leads to: the next stage, the victory
 * screen, a replayed level or a stage that can't be loaded. Progress is a row number in the
 * player's data together with a count of stages won. Some tests walk the hero to the flag;
 * RowAfter skips the field and issues the capture request itself to see which row follows. Two
 * tests go on to the saved data, since a won stage must outlast the session.
 */
#include <sqlite3.h>

#include "tests/support/stage_test.h"

namespace {

using testing::UnorderedElementsAre;

class WinnerFlagTest : public StageTest {
protected:
    static int Row() { return User().userDataGameLevel().value; }

    /// The row that follows a capture of `row`.
    int RowAfter(int row, int stagesWon) {
        // Both numbers are set afresh, so calls don't depend on each other's row. Two requests in
        // the same frame must raise the count by just one.
        User().ReplaceUserDataGameLevel(row);
        User().ReplaceUserDataGameLevelNumberAnalytic(stagesWon);
        game().CreateEntity().requestCapturedWinnerFlag(true);
        game().CreateEntity().requestCapturedWinnerFlag(true);
        Step();
        EXPECT_EQ(User().userDataGameLevelNumberAnalytic().value, stagesWon + 1) << "two requests are one capture";
        return Row();
    }
};

TEST_F(WinnerFlagTest, TheFlagWaitsForTheLastEnemyAndTheLastVillagerInEitherOrder) {
    StartPlaying();
    // First order: the villager is free before the enemies fall, and one squad of the two isn't
    // enough. After the next stage loads, the enemies fall first and the villager comes last.
    Villager().isFreeVillager(true);
    KillSquad(0);
    EXPECT_FALSE(Flag().availableWinnerFlag().value);
    KillSquad(1);
    EXPECT_TRUE(Flag().availableWinnerFlag().value);
    CaptureFlag();
    AwaitNextStage();

    KillSquad(0);
    KillSquad(1);
    // With a villager still caged, standing at the flag starts no capture and the marker stays
    // hidden. The walk to the cage door frees him and opens the flag.
    GoTo(kFlag);
    EXPECT_FALSE(Flag().capturingWinnerFlag().value);
    EXPECT_FALSE(PartOf(Flag(), "Marker").IsActiveSelf());
    GoTo(kCageDoor);
    EXPECT_TRUE(Flag().availableWinnerFlag().value);
    EXPECT_TRUE(PartOf(Flag(), "Marker").IsActiveSelf());
}

TEST_F(WinnerFlagTest, ACaptureHaltsWhileTheHeroIsAwayAndFreezesHimAtItsEnd) {
    StartPlaying();
    ClearStage();
    const SceneObject& cloth = PartOf(Flag(), "Cloth");
    const float top = cloth.LocalPosition().y;

    PlaceHero(kFlag);
    // The capture is split into shares of its full time: 0.2 now, then a break, then 0.45 and 0.4.
    // The hero can steer at 0.65 and is frozen at 1.05, just past the end.
    StepSeconds(0.2f * kCaptureSeconds);
    GoTo(kCageDoor);
    const float height = cloth.LocalPosition().y;
    const float timeLeft = First(GameMatcher::TimerWinnerFlag()).currentTimeWinnerFlag().value;
    EXPECT_LT(height, top);
    EXPECT_NEAR(timeLeft, 0.8f * kCaptureSeconds, 0.05f);
    StepSeconds(2 * kCaptureSeconds);
    // Compared exactly, since a halted capture must not move at all, neither onwards nor back.
    EXPECT_EQ(cloth.LocalPosition().y, height);
    EXPECT_EQ(First(GameMatcher::TimerWinnerFlag()).currentTimeWinnerFlag().value, timeLeft);

    PlaceHero(kFlag);
    StepSeconds(0.45f * kCaptureSeconds);
    EXPECT_TRUE(CanSteer());
    StepSeconds(0.4f * kCaptureSeconds);
    EXPECT_FALSE(CanSteer());
    EXPECT_FALSE(Flag().capturingWinnerFlag().value);
    EXPECT_FLOAT_EQ(cloth.LocalPosition().y, top);
    // The row doesn't change with the end of the capture but a moment later, between 1.05 and 1.15
    // of the capture time.
    EXPECT_EQ(Row(), 0);

    StepSeconds(0.1f * kCaptureSeconds);
    EXPECT_EQ(Row(), 1);
    EXPECT_TRUE(CurrentGame().isNextStageState());
    EXPECT_TRUE(CurrentGame().isGameStarted());
}

TEST_F(WinnerFlagTest, TheLastStageEndsInVictoryAndATableWithNothingToReplayStartsOver) {
    // Row 1 is the last of this campaign, so the capture wins the game. With no later level to
    // draw from, the row goes back to 0.
    PrepareProgress({{"UserDataGameLevel", "1"}, {"UserDataGameLevelNumberAnalytic", "1"}});
    StartPlaying();
    ClearStage();
    CaptureFlag();

    EXPECT_TRUE(Service<Scene>().FindByName("VictoryScreen")->IsActiveSelf());
    EXPECT_FALSE(CurrentGame().isNextStageState());
    EXPECT_EQ(Row(), 0);
}

/// A power loss once the player has seen the victory screen must not take the stage away: the file holds it by then.
TEST_F(WinnerFlagTest, AWonStageIsInTheFileWhenTheVictoryScreenShows) {
    PrepareProgress({{"UserDataGameLevel", "1"}, {"UserDataGameLevelNumberAnalytic", "1"}});
    StartPlaying();
    ClearStage();
    GoTo(kFlag);
    ASSERT_TRUE(StepUntil([] { return Service<Scene>().FindByName("VictoryScreen")->IsActiveSelf(); }, 5));

    // Read as another program would, from the file, which holds only what was committed.
    sqlite3* file = nullptr;
    // Opening read-only never creates a file, so a missing save fails here and isn't mistaken for
    // an empty one.
    ASSERT_EQ(sqlite3_open_v2((SaveFolder() / "save.db").c_str(), &file, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::string saved;
    sqlite3_exec(
        file, "SELECT value FROM store WHERE key = 'playerData'",
        [](void* text, int /*columns*/, char** values, char** /*names*/) {
            *static_cast<std::string*>(text) = values[0];
            // Zero lets the query go on; any other value would abort it.
            return 0;
        },
        &saved, nullptr);
    sqlite3_close(file);
    // One stage won before, plus this one.
    EXPECT_THAT(saved, testing::HasSubstr(R"("Core.UserData.UserDataGameLevelNumberAnalyticComponent":2)"));
}

TEST_F(WinnerFlagTest, LateLevelsAreReplayedWithoutRepeatsUntilAllWereDrawn) {
    // Stages per level. Rows count stages from 0, so the eight stages end at row 7, and the fifth
    // level covers rows 4 and 5.
    UseLevels({1, 1, 1, 1, 2, 1, 1});
    StartPlaying();
    constexpr int kLastRow = 7;
    EXPECT_EQ(RowAfter(3, 3), 4);

    for (int round = 0; round < 2; ++round) {
        // The braces evaluate the three captures from left to right. Draws land on the first row
        // of a late level, 4, 6 or 7, and never on row 5, which is the second stage of its level.
        // The second round yields the same three, so the draw starts over once all were used.
        const std::array drawn{RowAfter(kLastRow, 7), RowAfter(kLastRow, 20), RowAfter(kLastRow, 21)};
        EXPECT_THAT(drawn, UnorderedElementsAre(4, 6, 7));
    }
    EXPECT_EQ(RowAfter(5, 30), 6) << "only the last row follows its draw";
}

TEST_F(WinnerFlagTest, ALevelWhoseStageCannotBeLoadedStopsTheGameWithTheStageWonKept) {
    // The second level's stage stands on a pillar that no other stage of this campaign has.
    AmendContent("Configs/values/levels", R"({"levelSet": {"gameLevelStage": [
        {"maxPlayerLevel": 12, "gameLevels": ["stage_0_0"]}, {"maxPlayerLevel": 12, "gameLevels": ["stage_1_0"]}]}})");
    AmendContent("templates/obstacles/pillar", R"({"behaviours": {"BoxCollider": {"size": "tall"}}})");
    StartPlaying();
    ClearStage();
    CaptureFlag();
    // The win is recorded before the next stage is loaded, and no error has appeared yet. The bad
    // size comes to light only when the continue button asks for that stage.
    ASSERT_EQ(Row(), 1);
    ASSERT_TRUE(TakeErrors().empty());
    Tap("ContinueButton");
    StepSeconds(5);

    const std::string fault = "templates/obstacles/pillar.json: behaviours.BoxCollider.size:";
    EXPECT_TRUE(Headless().App().HasFailed());
    EXPECT_TRUE(Headless().App().FailedInPlay()) << "the game had started, and cannot go on";
    // Exactly one error, although five seconds have passed since the tap.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::StartsWith(fault)));
    // A failed game refuses the tap and doesn't run another frame for it.
    const int frame = Time::FrameCount();
    EXPECT_THROW(Tap("StartButton"), Playtest::CommandError);
    EXPECT_EQ(Time::FrameCount(), frame);

    Quit();
    // The comma after the 1 makes the match cover the whole number, so 10 or 12 wouldn't pass.
    EXPECT_THAT(Stored("playerData"), testing::HasSubstr(R"("Core.UserData.UserDataGameLevelComponent":1,)"));
    // Booting succeeds, and the failure comes when the saved row leads to the same stage again. It
    // isn't counted as a failure in play this time.
    EXPECT_TRUE(Headless().Boot());
    StepSeconds(1);
    EXPECT_TRUE(Headless().App().HasFailed());
    EXPECT_FALSE(Headless().App().FailedInPlay()) << "the next start, on that stage, is refused";
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::StartsWith(fault)));
}

}  // namespace
