/*
 * Follows analytics events from the game's state to the lines that LocalAnalytics writes under the
 * save folder. AnalyticsFileTest plays the whole game, quitting and starting again to cover what
 * is carried between runs. AnalyticSystemsTest runs just the analytics groups: a test sets
 * components by hand, runs passes of Execute and Cleanup, and reads the outcome. Both go through
 * TakeEvents, which empties the file, so the checks in a test build on one another and their order
 * matters.
 */
#include <fstream>

#include "engine/services/local_analytics.h"
#include "game/ads/ad_reports.h"
#include "game/analytics/analytic_systems.h"
#include "game/analytics/spare_systems.h"
#include "game/flow/preview_scene.h"
#include "tests/support/game_test.h"

namespace {

using namespace testing;
using Core::Advertisement::AdvState;

/// Reads what the stand-in has written.
class AnalyticsFileTest : public GameTest {
protected:
    /// The lines that hold `text`, of those written since the last call.
    std::vector<std::string> TakeEvents(std::string_view text = "") {
        // Lines without `text` are dropped along with the file, so a later call can't find them.
        // With no file yet, the stream fails to open and the result is empty. Only the current
        // file is read, not the older one.
        const auto path = SaveFolder() / LocalAnalytics::kFileName;
        std::vector<std::string> lines;
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);) {
            if (line.find(text) != std::string::npos) lines.push_back(line);
        }
        std::filesystem::remove(path);
        return lines;
    }
};

// Builds the whole expected line, so the order of the keys counts as well as their values. `rest`
// is raw JSON placed after the shared parameters, and doubled braces stand for single ones.
std::string LevelEvent(std::string_view name, int number, std::string_view level, int count, std::string_view rest) {
    return fmt::format(
        R"({{"event":"{}","parameters":{{"level_number":{},"level_name":"{}","level_count":{},"level_diff":"normal",)"
        R"("level_loop":1,"level_random":false,"level_type":"normal","game_mode":"classic",{}}}}})",
        name, number, level, count, rest);
}

TEST_F(AnalyticsFileTest, AFirstAndASecondRunReportTheirLevels) {
    StartPlaying();
    StepSeconds(2.5f);
    Quit();
    // Quitting reports no finish: it would show up here as a second line. The next start reports
    // it instead, ahead of its own level_start and still with the old level_count of 1.
    EXPECT_THAT(TakeEvents("level_"),
                ElementsAre(LevelEvent("level_start", 1, "Level1_1", 1, R"("start_type":"new_game")")));

    StartPlaying();
    EXPECT_THAT(
        TakeEvents("level_"),
        ElementsAre(LevelEvent("level_finish", 0, "Level1_1", 1, R"("result":"game_closed","time":2,"progress":0)"),
                    LevelEvent("level_start", 1, "Level1_1", 2, R"("start_type":"continue")")));

    StepSeconds(1.5f);
    CurrentGame().ReplaceAliveEnemiesCount(0);
    game().CreateEntity().requestCapturedWinnerFlag(true);
    Step(2);
    // Times are cut to whole seconds: 1.5 gives 1 here, as 2.5 gave 2 for the closed run.
    EXPECT_THAT(TakeEvents("level_finish"),
                ElementsAre(LevelEvent("level_finish", 1, "Level1_1", 2, R"("result":"win","time":1,"progress":100)")));
}

TEST_F(AnalyticsFileTest, TimesCountFromTheStartOfTheLevelNotOfTheRunOrTheStage) {
    UseLevels({2});
    BootToMenu();
    StepSeconds(20);  // the menu is not play
    Tap("StartButton");
    StepSeconds(3.5f);
    game().CreateEntity().requestCapturedWinnerFlag(true);
    Step(2);
    EXPECT_THAT(TakeEvents("level_finish"), ElementsAre(HasSubstr(R"("result":"win","time":3,)")));

    StepSeconds(2);  // the second stage goes on with the level's time
    Quit();
    StartPlaying();
    // The 3.5 seconds before the first flag and the 2 after it make 5.5, reported as 5. A clock
    // restarted at the stage would give 2, and one that ran in the menu over 20.
    EXPECT_THAT(TakeEvents("level_finish"), ElementsAre(HasSubstr(R"("result":"game_closed","time":5,)")));
}

TEST_F(AnalyticsFileTest, EveryStartOfPlayReportsTheTutorialsCurrentStepAgain) {
    PrepareProgress({{"TutorialCurrentStep", "3"}});
    for (int start = 0; start < 2; ++start) {
        StartPlaying();
        Step(2);
        // The saved step stays at 3 between the runs, so the event comes from the start of play
        // and not from a change of step.
        EXPECT_THAT(TakeEvents("tutorial"), ElementsAre(HasSubstr("03_firstFlagAvaliable"))) << start;
        Quit();
    }
}

TEST_F(AnalyticsFileTest, ProgressIsTruncatedFromFloatsAndZeroWithoutEnemies) {
    StartPlaying();
    // Killed, enemies and expected percent. 29 / 50 * 100 is 58 in float but just under it in
    // double, which would truncate to 57. 2 of 3 is 66.67 and gives 66, and no enemies gives 0
    // instead of a division by zero.
    for (const auto [killed, enemies, percent] : {std::array{29, 50, 58}, {2, 3, 66}, {2, 0, 0}}) {
        User().ReplaceListOfDeathEnemy(std::vector<SavableDeathEnemy>(killed));
        User().ReplaceUserDataCurrentEnemyOnLevel(enemies);
        // Raising this flag is what asks for the finish event, so the counts are put in place
        // before it.
        User().isUserDataSendAnalyticEventPreviousEndGame(true);
        Step();
        EXPECT_THAT(TakeEvents("level_finish"), ElementsAre(HasSubstr(fmt::format("\"progress\":{}}}", percent))));
    }
}

/// The analytics systems alone, with the test in the place of the rest of the game.
class AnalyticSystemsTest : public AnalyticsFileTest {
protected:
    AnalyticSystemsTest() {
        Headless().App().StartStands();  // the systems run on their own, with no stage for the events to wait for
        ProvideService(std::make_unique<Bundle>(PreviewScene::kLevelBundle));  // the level table is checked against it
        ConfigsCatalogsManager::LoadCatalogs();
        _systems.Add<Core::Analytics::AnalyticSystems>(contexts().analytic, game(), contexts().state, contexts().ui);
        _systems.Add<AnalyticCleanupSystems>(contexts());
        // Runs once, for the two groups above. A system added later by WireIn takes part in the
        // passes without having been initialized here.
        _systems.Initialize();
    }

    void Pass() {
        _systems.Execute();
        _systems.Cleanup();
    }

    static void SetInterstitialState(AdvState state) {
        // The flag comes first, as it marks the entity that the next line fetches.
        contexts().adv.isAdvInterstitial(true);
        contexts().adv.advInterstitialEntity()->ReplaceAdvState(state);
    }
    static AnalyticEntity& Rewarded() { return AdReports::OfRewarded(contexts().analytic); }
    static AnalyticEntity& Interstitial() { return AdReports::OfInterstitial(contexts().analytic); }

    /// Asks on the rewarded entity, as the interstitials' timer does too.
    std::vector<std::string> Request(const std::string& type) {
        AdReports::Begin(Rewarded(), type, "here");
        return Finish();
    }

    /// Runs a pass and the one that resets what ended in it.
    std::vector<std::string> Finish() {
        // The first pass reports the result and the second clears the ended series. After just one
        // pass the next request would still meet the old series.
        Pass();
        Pass();
        return TakeEvents();
    }

    static std::string Ad(std::string_view event, std::string_view type, std::string_view result, bool online = true) {
        return fmt::format(
            R"({{"event":"video_ads_{}","parameters":{{"ad_type":"{}","placement":"here","result":"{}","connection":{}}}}})",
            event, type, result, online);
    }

    /// Adds a system that the game leaves out.
    template <class System>
    void WireIn() {
        // Added behind the game's own groups, so in a pass it runs after them.
        _systems.Add<System>(contexts().analytic);
    }

private:
    Systems _systems;
};

TEST_F(AnalyticSystemsTest, EveryEndOfAnAdvertisementEndsItsSeriesWithItsResult) {
    SetInterstitialState(AdvState::Ready);
    const std::vector<std::array<const char*, 3>> cases{
        {"rewarded", "AdvOk", "watched"},        {"rewarded", "AdvClose", "canceled"},
        {"rewarded", "AdvFailed", "failed"},     {"rewarded", "AdvClicked", "clicked"},
        {"interstitial", "AdvClose", "watched"}, {"interstitial", "AdvFailedDisplay", "failed"},
    };
    for (const auto& [type, flag, result] : cases) {
        SCOPED_TRACE(flag);
        EXPECT_THAT(Request(type), ElementsAre(Ad("available", type, "success"), Ad("started", type, "start")));
        // While a series is open, a second request reports nothing at all, not even that an
        // advertisement is available.
        EXPECT_THAT(Request(type), IsEmpty()) << "one series at a time";

        // The request went to the rewarded entity in both cases, but an interstitial's result is
        // set on the interstitial entity.
        AnalyticEntity& series = type == std::string_view("rewarded") ? Rewarded() : Interstitial();
        // The flag is found by its name, which lets the table above drive the cases. The same flag
        // can mean different results: AdvClose is "canceled" for a rewarded advertisement and
        // "watched" for an interstitial.
        series.AddComponent(contexts().analytic.FindComponent(flag).value());
        EXPECT_THAT(Finish(), ElementsAre(Ad("watch", type, result)));
        series.isAdvClose(true);
        EXPECT_THAT(Finish(), IsEmpty()) << "the series has ended";
    }
}

TEST_F(AnalyticSystemsTest, AResultInThePassThatResetsTheSeriesReportsNothing) {
    SetInterstitialState(AdvState::Ready);
    EXPECT_THAT(Request("rewarded"), SizeIs(2));
    Rewarded().isAdvClicked(true);
    // One pass only: the click is reported, but the series is not yet reset when the close
    // arrives. The close must neither add a second result nor keep the next series from starting.
    Pass();
    Rewarded().isAdvClose(true);  // the window closes just after the click
    Pass();
    EXPECT_THAT(TakeEvents(), ElementsAre(Ad("watch", "rewarded", "clicked")));
    EXPECT_THAT(Request("rewarded"), SizeIs(2)) << "a new series begins";
}

TEST_F(AnalyticSystemsTest, WhatCannotBeShownIsNotReportedAsStarted) {
    EXPECT_THAT(Request("rewarded"), ElementsAre(Ad("available", "rewarded", "not_available"))) << "no format yet";
    for (const AdvState unshowable : {AdvState::Loading, AdvState::Live, AdvState::Close}) {
        SetInterstitialState(unshowable);
        EXPECT_THAT(Request("interstitial"), ElementsAre(Ad("available", "interstitial", "not_available")));
    }
    SetInterstitialState(AdvState::Failed);
    // Without a network the event carries "connection":false, which the last argument of Ad
    // expects.
    Service<Connectivity>().reachability = Reachability::NotReachable;
    EXPECT_THAT(Request("rewarded"), ElementsAre(Ad("available", "rewarded", "not_available", false)));
}

TEST_F(AnalyticSystemsTest, AShowThatIsRefusedAtOnceLeavesNoSeriesOpen) {
    // Loading stops an interstitial, as the test above shows, but a rewarded request still starts,
    // with an empty result in its "available" event.
    SetInterstitialState(AdvState::Loading);
    // Set before the request, so the refusal is already there when the series begins, and all
    // three events come out of one request.
    Rewarded().isAdvFailedDisplay(true);
    EXPECT_THAT(Request("rewarded"), ElementsAre(Ad("available", "rewarded", ""), Ad("started", "rewarded", "start"),
                                                 Ad("watch", "rewarded", "failed")));
    EXPECT_THAT(Request("rewarded"), SizeIs(2));
}

TEST_F(AnalyticSystemsTest, TutorialStepsAreReportedByNameUntilItHasEnded) {
    game().isUserData(true);
    // Steps 0 and 14 are reported. -1 and 99 give no event, and neither does 15, for which the
    // tutorial is marked as ended.
    for (const int step : {0, -1, 14, 99, 15}) {
        User().ReplaceTutorialCurrentStep(step);
        User().ReplaceTutorialEnded(step == 15);
        User().isUserDataSendAnalyticTutorialStepChanged(true);
        // Dropped again before the pass, which must still report the step: what counts is that the
        // flag was raised, not its value during the pass. It also lets the next round raise it
        // anew.
        User().isUserDataSendAnalyticTutorialStepChanged(false);
        Pass();
    }
    EXPECT_THAT(TakeEvents(), ElementsAre(R"({"event":"tutorial","parameters":{"step_name":"00_initialization"}})",
                                          R"({"event":"tutorial","parameters":{"step_name":"14_elytraStarted"}})"));
}

TEST_F(AnalyticSystemsTest, TheSpareAdaptersWorkOnceWiredIn) {
    using namespace Core::Analytics;
    InitializeFirebaseSystem(contexts().analytic).Initialize();
    EXPECT_TRUE(contexts().analytic.firebaseServiceEntity()->isFirebaseServiceInitialized());

    Kestro::InitializeKestroSystem(contexts().analytic).Initialize();
    WireIn<Kestro::KestroGameLevelStartReactSystem>();
    WireIn<Kestro::KestroGameLevelFinishReactSystem>();
    // Shared with the handler, which may stay registered after the test body has returned.
    const auto logged = std::make_shared<std::vector<std::string>>();
    Log::Received().Add([logged](LogLevel, std::string_view message) { logged->emplace_back(message); });

    game().isUserData(true);
    for (const char* name :
         {"UserDataGameLevelNumber", "UserDataGameLevelStage", "UserDataGameLevelNumberAnalytic",
          "UserDataGameLevelCount", "UserDataGameLevelLoop", "UserDataGameLoop", "UserDataGameLevelProgress",
          "UserDataSendAnalyticEventStartGame", "UserDataSendAnalyticEventPreviousEndGame"}) {
        // Components are looked up by name and added without values, hence the zeros and defaults
        // in the expected lines. The two flags that ask for events stand last in the list, after
        // the data they report.
        User().AddComponent(game().FindComponent(name).value());
    }
    Pass();
    // Other messages may be logged too, and only the tail of each of these two is compared.
    EXPECT_THAT(*logged, IsSupersetOf({EndsWith("game_mode=classic\nstart_type=default"),
                                       EndsWith("result=game_closed\ntime=0\nprogress=0")}));
}

TEST_F(AnalyticSystemsTest, TheSpareSystemsCarryASeriesFromAvailableToItsEnd) {
    using namespace Core::Analytics;
    WireIn<ADSStartedEventsReactiveSystem>();
    WireIn<AppMetrica::AppMetricaADSStartedEventsReactiveSystem>();
    WireIn<ADSWatchEventsReactiveSystem>();
    SetInterstitialState(AdvState::Ready);
    // The game's own systems have already reported this series as started. Their lines are taken
    // here and ignored, so the next check sees only what the spare systems write.
    Request("rewarded");
    // Moves the series back a step, so that the spare system has an available one to start.
    Rewarded().ReplaceAnalyticStep(AnalyticStep::Available);

    Rewarded().isAdvLive(true);
    EXPECT_THAT(Finish(), ElementsAre(Ad("started", "rewarded", "start")));

    Rewarded().isAdvClose(true);
    Rewarded().isAdvOk(true);  // wins among the game's own systems, but not with the spare one
    // A single pass, since the second one in Finish would reset the series before its result is
    // read.
    Pass();
    EXPECT_EQ(Rewarded().aDSResult().value, "canceled");
}

}  // namespace
