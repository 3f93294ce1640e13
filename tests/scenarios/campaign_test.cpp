/*
 * Lets an automatic player and a random one play long stretches of the campaign and checks the
 * outcome. The autoplayer gives a report of the stages it captured, the features it used and, if
 * it could not go on, the reason why it was stuck. Two further tests play the same input twice and
 * compare hashes of the game's state, which must not depend on anything but the seed, the touches
 * and the number of frames.
 */
#include <set>

#include "engine/app/input.h"
#include "engine/storage/store.h"
#include "game/flow/levels/game_levels_config.h"
#include "tests/support/game_test.h"
#include "tools/playtest/autoplayer.h"
#include "tools/playtest/inspection.h"
#include "tools/playtest/monkey.h"

namespace {

using Playtest::Autoplayer;
using Playtest::PlayReport;
using testing::AllOf;
using testing::Contains;
using testing::Field;
using testing::Ge;
using testing::Key;
using testing::Le;
using testing::UnorderedElementsAre;

using CampaignTest = GameTest;

TEST_F(CampaignTest, ThreeFlagsFallThroughAVictoryAndAChangeOfStage) {
    Boot();

    const PlayReport report = Autoplayer(Headless()).Capture(3);

    EXPECT_EQ(report.stuck, std::nullopt);
    const auto onLevel = [](int level) { return Field(&Playtest::StageReport::level, level); };
    // The first level has a single stage and the second at least two, so three flags give the
    // levels 0, 1, 1.
    EXPECT_THAT(report.stages, testing::ElementsAre(onLevel(0), onLevel(1), onLevel(1)));
    EXPECT_EQ(User().userDataGameLevelNumber().value, 2);
}

TEST_F(CampaignTest, TheWholeCampaignAndItsReplayAreWonAtAGoodPaceWithoutAnOffer) {
    Boot();
    const int stages = ConfigsCatalogsManager::GetConfig<GameLevelsConfigData>().RowCount();

    // Two stages more than the table has rows take the play beyond the end of the campaign and
    // into its replay, which the loop flag confirms.
    const PlayReport report = Autoplayer(Headless()).Capture(stages + 2);

    ASSERT_EQ(report.stuck, std::nullopt);
    EXPECT_TRUE(User().userDataGameLoop().value);
    EXPECT_GT(User().userDataPlayerLevel().value, 10);
    // The same building turns up in the reports of many stages; the set counts it once.
    std::set<std::string> bought;
    for (const Playtest::StageReport& stage : report.stages) {
        EXPECT_THAT(stage.seconds, testing::AllOf(testing::Gt(40), testing::Lt(400)))
            << stage.level << "-" << stage.stage;
        for (const auto& [name, level] : stage.buildings) bought.insert(name);
    }
    EXPECT_EQ(std::ssize(bought), All(GameMatcher::BuildUpgradeZone()).count())
        << "every building has one upgrade zone";
    // The list is exact: a feature that comes with an accepted offer would be one key too many.
    EXPECT_THAT(report.used, UnorderedElementsAre(Key("launcher"), Key("flight"), Key("storage"), Key("convertor")));
}

TEST_F(CampaignTest, APlayerWhoTakesTheOffersMeetsEveryMechanicAndBuffByTheFifthLevel) {
    Boot();

    const auto isPastIt = [] { return User().userDataGameLevelNumber().value > 4; };
    const PlayReport report = Autoplayer(Headless(), {.takesRewards = true}).PlayUntil(isPastIt);

    EXPECT_EQ(report.stuck, std::nullopt);
    for (const char* name : {"launcher", "flight", "warden", "dragon", "aura", "sword", "magnet"})
        EXPECT_THAT(report.used, Contains(Key(name)));
}

TEST_F(CampaignTest, AStageWhoseContentCannotBeLoadedStopsThePlayAtOnceWithItsReason) {
    // A pillar that stands in the second level's first stage, and in none of the first level's.
    AmendContent("templates/obstacles/pillar", R"({"behaviours": {"BoxCollider": {"size": "tall"}}})");
    Boot();

    const PlayReport report = Autoplayer(Headless()).Capture(2);

    // The same fault must turn up twice, in the report's reason for stopping and as the only
    // logged error.
    const std::string fault = "templates/obstacles/pillar.json: behaviours.BoxCollider.size:";
    EXPECT_THAT(report.stuck, testing::Optional(testing::StartsWith("the game stopped: " + fault)));
    EXPECT_THAT(report.stages, testing::ElementsAre(Field(&Playtest::StageReport::level, 0)));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::StartsWith(fault)));
}

TEST_F(CampaignTest, TheFirstPurchaseComesWithinTwentySeconds) {
    BootToMenu();

    const auto isBought = [] { return First(GameMatcher::FirstBuild()).buildPurchased().value; };
    EXPECT_EQ(Autoplayer(Headless()).PlayUntil(isBought, 20).stuck, std::nullopt);
}

TEST_F(CampaignTest, TheSameSeedAndTouchesGiveTheSameRun) {
    const auto play = [this] {
        Boot();
        Autoplayer(Headless()).Capture(1);
        Playtest::RunMonkey(Headless(), 2000);
        // The hash is taken before quitting, while the state is still there. The store is then
        // emptied, or the second run would start from the first one's progress.
        std::string hash = Playtest::StateHash();
        Quit();
        Service<Store>().DeleteAll();
        return hash;
    };

    EXPECT_EQ(play(), play());
}

TEST_F(CampaignTest, FramesPacedAsAWindowRunsThemBetweenItsPicturesPlayAsTheSameFramesBackToBack) {
    // The hero walks through both, so that the frames have something to differ in.
    const auto play = [this](bool paced) {
        StartPlaying();
        Service<InputState>().FingerDown({200, 300});
        Step();
        Service<InputState>().FingerMove({230, 340});
        const int frame = Headless().Frame();
        if (paced) {
            // However slow the drawing, a picture holds no more than five frames.
            EXPECT_THAT(Headless().StepPaced(40), AllOf(Ge(8), Le(41)));
        } else {
            Step(40);
        }
        // Paced or not, exactly 40 frames must have passed, or the two hashes would compare
        // different moments.
        EXPECT_EQ(Headless().Frame(), frame + 40);
        std::string hash = Playtest::StateHash();
        Quit();
        Service<Store>().DeleteAll();
        return hash;
    };

    EXPECT_EQ(play(true), play(false));
}

}  // namespace
