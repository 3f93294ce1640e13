#include "engine/storage/store.h"
#include "tests/support/game_test.h"
#include "tools/playtest/autoplayer.h"
#include "tools/playtest/inspection.h"
#include "tools/playtest/monkey.h"

namespace {

using Playtest::Autoplayer;
using Playtest::PlayReport;
using testing::Field;

using CampaignTest = GameTest;

TEST_F(CampaignTest, ThreeFlagsFallThroughAVictoryAndAChangeOfStage) {
    Boot();

    const PlayReport report = Autoplayer(Headless()).Capture(3);

    EXPECT_EQ(report.stuck, std::nullopt);
    const auto onLevel = [](int level) { return Field(&Playtest::StageReport::level, level); };
    EXPECT_THAT(report.stages, testing::ElementsAre(onLevel(0), onLevel(1), onLevel(1)));
    EXPECT_EQ(User().userDataGameLevelNumber().value, 2);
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
        std::string hash = Playtest::StateHash();
        Quit();
        Service<Store>().DeleteAll();
        return hash;
    };

    EXPECT_EQ(play(), play());
}

}  // namespace
