/*
 * Drives the local advertising service through failures, retries, banners and interstitials, and
 * watches the game around them. Requests are made as the game makes them, by flagging an entity in
 * the adv context, and results are read from format states, from Showing() or from the log. A
 * second group opens the placeholder canvas by itself, without the game. The last group shortens
 * the interstitial countdown and checks what holds it, resets it or ends it.
 */
#include "engine/app/input.h"
#include "engine/app/screen.h"
#include "engine/ui/layout.h"
#include "game/ads/adapters/fake_adv_canvas.h"
#include "game/ads/adapters/google_ad_mob_service.h"
#include "tests/game/ads/ads_test.h"

namespace {

using AdvertisementsTest = AdsTest;

TEST_F(AdvertisementsTest, FailedLoadsWaitLongerEachTimeUntilOneSucceeds) {
    // A frame lasts 0.05 seconds at this rate, so the tolerance of 0.11 below allows for two
    // frames of delay.
    UseFrameRate(20);
    Ads().ScriptOf(AdFormat::Interstitial).failedLoads = 6;
    BootToMenu();
    const auto reaches = [&](AdvState state) {
        // The limit of 40 seconds has to exceed the longest wait, which is 32.
        return StepUntil([=] { return IsIn(adv().advInterstitialEntity(), state); }, 40);
    };
    // Measures from the frame that shows Failed to the one that shows the retry. It waits for
    // Failed first, so it can be called again and again without skipping a round.
    const auto nextWait = [&] {
        EXPECT_TRUE(reaches(AdvState::Failed));
        const float failedAt = Time::Unscaled();
        EXPECT_TRUE(reaches(AdvState::ReloadOnFaild));
        return Time::Unscaled() - failedAt;
    };

    // The wait doubles with each failure in a row and stays at 32 from the fifth on.
    for (const float expected : {2.0f, 4.0f, 8.0f, 16.0f, 32.0f, 32.0f}) EXPECT_NEAR(nextWait(), expected, 0.11f);
    ASSERT_TRUE(reaches(AdvState::Ready));

    // After a success the count starts over: the next wait is 2 seconds again, not 32.
    Ads().ScriptOf(AdFormat::Interstitial) = {.failedLoads = 1, .failedDisplays = 1};
    adv().CreateEntity().requestAdvShowInterstitial(true);
    EXPECT_NEAR(nextWait(), 2, 0.11f);
}

TEST_F(AdvertisementsTest, AFailedStartLeavesNoFormatAndNobodyWaiting) {
    Ads().FailInitialization();
    StartPlaying();
    StepSeconds(7);
    EXPECT_FALSE(adv().isAdvRewarded() || adv().isAdvInterstitial());

    // With no format to answer, a button left waiting would never be released, so the click must
    // not start a wait.
    game().noMoveRewardGroupEntity()->isClickOnMagnetReward(true);
    Step(3);
    EXPECT_TRUE(contexts().ui.GetGroup(UiMatcher::WaitAdvResult()).empty());
}

TEST_F(AdvertisementsTest, AConfiguredBannerShowsItselfAndCanBeHidden) {
    AmendContent("Configs/values/advertising", R"({"bannerId": "strip", "debugLogLive": true})");
    // The listener shares ownership of the list, so a message that arrives after the test body has
    // ended still has a valid place to go.
    const auto logged = std::make_shared<std::vector<std::string>>();
    Log::Received().Add([logged](LogLevel, std::string_view message) { logged->emplace_back(message); });
    Ads().ScriptOf(AdFormat::Rewarded).failedLoads = 1;  // its retry has a state beyond the colour table
    StartWithAdsLoaded();
    EXPECT_TRUE(VisibleScreenRect("Strip"));

    // The banner is hidden before an interstitial runs, so the check afterwards also shows that
    // the interstitial's end does not bring it back.
    adv().CreateEntity().requestAdvHideBanner(true);
    adv().CreateEntity().requestAdvShowInterstitial(true);
    WatchToTheEnd();
    Step(5);
    EXPECT_FALSE(VisibleScreenRect("Strip"));

    const auto line = [](const std::string& rest) { return testing::HasSubstr("<color=#FF006E>ADV:</color> " + rest); };
    // A superset match ignores order and other messages, so unrelated log lines do not break the
    // test.
    EXPECT_THAT(*logged, testing::IsSupersetOf({
                             line("<color=#FF9F1C>RewardedAd</color> state <color=#FEC5BB>Failed</color>"),
                             line("<color=#FF9F1C>RewardedAd</color> state <color=#FFFFFF>ReloadOnFaild</color>"),
                             line("<color=#FF9F1C>RewardedAd</color> state <color=#98C9A3><b>Ready</b></color>"),
                             line("<color=#FDFFFC>BannerAd</color> state <color=#77BFA3>Live</color>"),
                             line("<color=#2EC4B6>InterstitialAd</color> state <color=#DDE7C7>Empty</color>"),
                         }));
}

TEST_F(AdvertisementsTest, TheGameStandsUnderThePlaceholderAndForgetsTheFingerThatWasDown) {
    StartWithAdsLoaded();
    InputState& input = Service<InputState>();
    input.FingerDown({270, 300});
    input.FingerMove({370, 300});
    Step(5);
    const auto steering = [] { return First(GameMatcher::Joystick()).joystickInput().value.Magnitude(); };
    ASSERT_GT(steering(), 0);

    adv().CreateEntity().requestAdvShowInterstitial(true);
    ASSERT_TRUE(AwaitPlaceholder());
    // Game time has to stand still from here on, even though two seconds of frames are stepped
    // under the placeholder.
    const float coveredAt = Time::Now();
    // The finger that steered goes up while the game is covered. If that were lost, the hero would
    // keep walking when the placeholder closes.
    input.FingerUp({370, 300});
    StepSeconds(1);
    input.FingerDown({100, 100});  // and this one is still down when the game comes back
    StepSeconds(1);
    EXPECT_EQ(Time::Now(), coveredAt);

    WatchToTheEnd();
    Step(3);
    // Neither finger may steer now: the first was lifted, and the second went down on the
    // placeholder, not on the game.
    EXPECT_EQ(steering(), 0);
}

TEST_F(AdvertisementsTest, TheSpareAdapterDoesNotStartWithoutItsSettings) {
    BootToMenu();
    // Both callbacks report a failure, so Initialize may call neither the one nor the other.
    Adapters::GoogleAdMob::GoogleAdMobService().Initialize([] { ADD_FAILURE(); }, [] { ADD_FAILURE(); });
}

using FakeAdvCanvasTest = EngineTest;

TEST_F(FakeAdvCanvasTest, AnswersOnceWhenItRunsOutOrIsClosed) {
    using Adapters::AppLovinMax::FakeAdvCanvas;
    std::string answers;
    // Opens a fresh placeholder of one second whose callbacks add to the shared text, so the order
    // of all answers can be compared at the end.
    const auto open = [&]() -> FakeAdvCanvas& {
        auto& overlay = Spawn(R"({
            "behaviours": {"Canvas": {},
                           "FakeAdvCanvas": {"fillProcess": "Fill", "timerLabel": "Seconds", "btnClose": "Close", "TotalTime": 1}},
            "children": [{"name": "Fill", "behaviours": {"RectTransform": {}, "Image": {}}},
                         {"name": "Seconds", "behaviours": {"RectTransform": {}, "Label": {}}},
                         {"name": "Close", "behaviours": {"RectTransform": {"size": 50}, "Image": {}}}]})")
                            .Get<FakeAdvCanvas>();
        overlay.OnRewardOk = [&] { answers += "earned "; };
        overlay.OnReject = [&] { answers += "closed "; };
        return overlay;
    };

    FakeAdvCanvas& closedEarly = open();
    Step(30);
    // 30 frames make half a second, half of the total time.
    EXPECT_NEAR(closedEarly.Object().FindDescendant("Fill")->Get<Image>().FillAmount(), 0.5f, 0.05f);
    const Vector2 middle = Service<Screen>().Size() / 2;
    Service<InputState>().FingerDown(middle);
    Step();
    Service<InputState>().FingerUp(middle);
    Step();
    // The first canvas was closed about half-way. The 120 frames that follow outlast its second as
    // well as the new one's, so a late "earned" from it would show up in the text.
    open();
    Step(120);
    EXPECT_EQ(answers, "closed earned ");
}

class InterstitialsTest : public AdsTest {
protected:
    InterstitialsTest() {
        // Runs after the AdsTest constructor and adds to its settings. The values 3 and 50 lie far
        // enough apart to tell which of the two times the countdown was set to.
        Tune(
            R"({"interstitialTime": 3, "interstitialOvertime": 50, "interstitialLevelForActive": 0, "debugInterstitial": true})");
    }

    static GameEntity& Countdown() { return *game().interstitialEntity(); }
};

TEST_F(InterstitialsTest, TheGateWaitsWhileTheHeroIsOutInABattle) {
    StartWithAdsLoaded();
    Countdown().isInterstitialCombatMode(true);
    Countdown().isInterstitialPlayerBeyondFrontLine(true);
    // Eight seconds are well past the countdown of 3, so it is the gate that holds the
    // advertisement back.
    EXPECT_FALSE(AwaitPlaceholder(8));

    // Combat mode stays on: coming back behind the line is enough to open the gate.
    Countdown().isInterstitialPlayerBeyondFrontLine(false);
    ASSERT_TRUE(AwaitPlaceholder(2.2f));
    EXPECT_EQ(Ads().Showing(), AdFormat::Interstitial);
    // The countdown is already full again while the interstitial is showing.
    EXPECT_NEAR(Countdown().interstitialTimer().value, 3, 0.1f);
}

TEST_F(InterstitialsTest, ARewardPutsTheNextOneOffAndANewStartReplacesTheCountdown) {
    StartWithAdsLoaded();
    adv().CreateEntity().requestAdvShowRewarded(true);
    WatchToTheEnd();
    EXPECT_NEAR(Countdown().interstitialTimer().value, 50, 0.1f);

    // The 50 seconds just set are replaced by the normal 3, not added to or kept.
    Countdown().requestInterstitialUnwrapBase(true);
    Step();
    EXPECT_NEAR(Countdown().interstitialTimer().value, 3, 0.1f);
}

TEST_F(InterstitialsTest, ACaptureStopsTheCountdownAndShowsOneOnlyOnItsOwnLevel) {
    // With the first show level at 0 the capture itself brings an interstitial at once.
    // AdvertisementsTest keeps the setting as shipped, and there the same request shows nothing.
    Tune(R"({"interstitialFirstShowLevel": 0})");
    StartWithAdsLoaded();
    game().CreateEntity().requestCapturedWinnerFlag(true);
    ASSERT_TRUE(AwaitPlaceholder());
    EXPECT_FALSE(Countdown().hasInterstitialTimer());
    EXPECT_FALSE(Countdown().isInterstitialGameStarted());
}

TEST_F(AdvertisementsTest, NoInterstitialIsTimedOnTheFirstLevel) {
    StartWithAdsLoaded();
    EXPECT_FALSE(game().interstitialEntity()->hasInterstitialTimer());
    game().CreateEntity().requestCapturedWinnerFlag(true);
    EXPECT_FALSE(AwaitPlaceholder());
}

}  // namespace
