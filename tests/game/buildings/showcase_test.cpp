#include "game/mechanics/air_strike.h"
#include "game/player/control.h"
#include "tests/support/stage_test.h"

namespace {

/// The showcases where they meet the changes of level and the mechanics.
class ShowcaseTest : public StageTest {
protected:
    ShowcaseTest() { UseLevels({1, 1, 1, 1}); }

    void PlayOnToTheNextLevel() {
        ClearStage();
        CaptureFlag();
        StepSeconds(3);
        Tap("ContinueButton");
        StepSeconds(3);
        AppStateEntity().transitionGame(true);
        Step(4);
    }
};

// The base's reset uses the one chance up, unless it comes before the new level's number does.
TEST_F(ShowcaseTest, TheLauncherAndTheAirportAreEachShownAtTheFirstPurchaseOfTheirLevel) {
    StartPlaying();
    for (const int camera :
         {CameraIndex::kHero, CameraIndex::kNewLauncher, CameraIndex::kNewAirport, CameraIndex::kHero}) {
        RaiseArmy(1);
        EXPECT_EQ(LiveCamera(), camera);
        ASSERT_TRUE(StepUntil(CanSteer, 3));

        First(GameMatcher::FirstBuild()).ReplaceBuildPurchased(true);
        Step(4);
        EXPECT_EQ(LiveCamera(), CameraIndex::kHero) << "only once";
        PlayOnToTheNextLevel();
    }
}

class FlightDuringALevelUp : public ShowcaseTest, public testing::WithParamInterface<float> {};

TEST_P(FlightDuringALevelUp, KeepsItsCameraAndCanBeSteered) {
    PrepareProgress({{"UserDataGameLevel", "3"}, {"UserDataGameLevelNumber", "3"}});
    StartPlaying();
    RaiseArmy(1);
    const GameEntity* opened =
        All(GameMatcher::BotSpawnPoint()).Find([](const GameEntity& building) { return !building.active().value; });
    User().ReplaceUserDataPlayerLevel(opened->playerLevelForActive().value - 1);
    Step(4);
    GameEntity& shrine = First(GameMatcher::PlayerUpgradeZone());
    shrine.ReplaceCurrentCurrency(shrine.buildPrice().value);
    StepSeconds(GetParam());

    First(GameMatcher::ElytraAirport()).isElytraNeedToActivate(true);
    StepSeconds(5);

    ASSERT_TRUE(Mechanics::IsFlightRunning(game()));
    EXPECT_EQ(LiveCamera(), CameraIndex::kFlight);
    EXPECT_TRUE(CanSteer());
}

// In the celebration, and in the showcase that follows it.
INSTANTIATE_TEST_SUITE_P(SecondsIntoIt, FlightDuringALevelUp, testing::Values(1.0f, 2.5f));

}  // namespace
