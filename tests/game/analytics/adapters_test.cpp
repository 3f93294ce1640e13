/*
 * Checks the analytics and attribution clients from the game's side, then the file-backed
 * LocalAnalytics on its own. In the first group, fakes are put in place before the game boots, so
 * that the boot's own calls reach them, and the test then drives pauses, lost pictures and errors
 * through the headless app. In the second group no game is booted: events are reported to a client
 * over the save folder and flushed with SendEventsBuffer. Both groups share `logged`, which
 * gathers the log messages from the fixture's construction on.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/content/content_library.h"
#include "engine/services/local_analytics.h"
#include "game/analytics/service/analytics_adapters.h"
#include "game/analytics/service/analytics_config.h"
#include "tests/support/game_test.h"

namespace {

using namespace testing;
using Adapters::EventGameLevelParameters;

struct MockAnalytics : AnalyticsClient {
    MOCK_METHOD(void, Activate, (const AnalyticsSettings&), (override));
    MOCK_METHOD(void, PauseSession, (), (override));
    MOCK_METHOD(void, ResumeSession, (), (override));
    MOCK_METHOD(void, ReportEvent, (std::string_view, const EventParameters&), (override));
    MOCK_METHOD(void, SendEventsBuffer, (), (override));
    MOCK_METHOD(void, ReportError, (std::string_view, std::string_view), (override));
    MOCK_METHOD(void, ReportRefusedStart, (std::string_view), (override));
};

struct MockAttribution : AttributionClient {
    MOCK_METHOD(void, SetDebug, (bool), (override));
    MOCK_METHOD(void, Initialize, (std::string_view, std::string_view), (override));
    MOCK_METHOD(void, Start, (), (override));
};

// Holds back the end of its initialization: the callback is only stored, so a test decides when
// the client becomes ready by setting `initialized` and calling `done`.
struct SlowSocial : SocialClient {
    bool IsInitialized() const override { return initialized; }
    void Initialize(std::function<void()> callback, std::function<void(bool)> /*onHide*/) override { done = callback; }
    void ActivateApp() override { ++activations; }

    std::function<void()> done;
    bool initialized = false;
    int activations = 0;
};

// Hands the new fake over to the services and returns a reference to it for setting expectations.
// The downcast holds because the object was made as a Fake in the same expression. Call it before
// BootToMenu, or the boot will meet another client.
template <class Client, class Fake>
Fake& Provide() {
    return static_cast<Fake&>(ProvideService<Client>(std::make_unique<Fake>()));
}

class AnalyticsAdaptersTest : public GameTest {
protected:
    AnalyticsAdaptersTest() {
        // The message is a view, so it is copied into a string that outlasts the call.
        Log::Received().Add([this](LogLevel, std::string_view message) { logged.emplace_back(message); });
    }

    std::vector<std::string> logged;
};

TEST_F(AnalyticsAdaptersTest, StartingActivatesEveryClientAndLogsNoKey) {
    AmendContent("Configs/values/analytics", R"({"apiKey": "first-secret", "locationTracking": true})");
    AmendContent("Configs/values/attribution", R"({"devKey": "second-secret", "appID": "app"})");
    auto& analytics = Provide<AnalyticsClient, NiceMock<MockAnalytics>>();
    auto& attribution = Provide<AttributionClient, MockAttribution>();
    auto& social = Provide<SocialClient, SlowSocial>();
    {
        // Ties the expectations made in this block into one order: analytics is activated first,
        // attribution is set up and started next, and the session is resumed last.
        const InSequence inOrder;
        EXPECT_CALL(analytics, Activate(AnalyticsSettings{"first-secret", 300, true, false, true, false}));
        EXPECT_CALL(attribution, SetDebug(false));
        EXPECT_CALL(attribution, Initialize("second-secret", "app"));
        EXPECT_CALL(attribution, Start());
        EXPECT_CALL(analytics, ResumeSession());
    }
    BootToMenu();
    // Both keys hold the word "secret", so one substring covers the two of them.
    EXPECT_THAT(logged, Each(Not(HasSubstr("secret"))));

    EXPECT_EQ(social.activations, 0);
    // The flag goes up before the callback, so code that asks IsInitialized from inside it gets
    // true.
    social.initialized = true;
    social.done();
    EXPECT_EQ(social.activations, 1);
}

TEST_F(AnalyticsAdaptersTest, OnlyChangesOfThePauseAndOnlyExceptionsReachTheClient) {
    auto& analytics = Provide<AnalyticsClient, NiceMock<MockAnalytics>>();
    BootToMenu();
    // Set after the boot, so that the ResumeSession made while booting does not count here.
    const InSequence inOrder;
    EXPECT_CALL(analytics, PauseSession());
    EXPECT_CALL(analytics, ResumeSession());
    EXPECT_CALL(analytics, ReportError("thrown", _));

    // The session is not paused, so this changes nothing. A ResumeSession passed on from here
    // would come before PauseSession and break the sequence.
    contexts().analytic.appMetricaService().value->ApplicationOnPause(false);
    Headless().App().SetPaused(true);
    Step(2);
    Headless().App().SetPaused(false);
    Step(2);
    // Both this and the exception below count as errors, hence the two that are taken at the end,
    // but only the exception may arrive as ReportError.
    Log::Error("only logged");
    Guarded([] { throw std::runtime_error("thrown"); });
    EXPECT_THAT(TakeErrors(), SizeIs(2));
}

TEST_F(AnalyticsAdaptersTest, ALostPictureStopsTheGameClockButIsNoPauseOfTheSession) {
    auto& analytics = Provide<AnalyticsClient, NiceMock<MockAnalytics>>();
    BootToMenu();
    // A NiceMock lets unexpected calls pass in silence, so zero calls have to be demanded.
    EXPECT_CALL(analytics, PauseSession()).Times(0);
    EXPECT_CALL(analytics, ResumeSession()).Times(0);

    const float before = Time::Now();
    Headless().App().SetPictureLost(true);
    Step(30);
    // Compared exactly: the clock may not creep at all during the thirty steps.
    EXPECT_EQ(Time::Now(), before);
    Headless().App().SetPictureLost(false);
    Step(2);
    EXPECT_GT(Time::Now(), before);
}

TEST_F(AnalyticsAdaptersTest, TheSpareAdapterLogsALevelsParametersOneALine) {
    EventGameLevelParameters event;
    event.Parameters = {{"a", 1}, {"b", "x"}, {"c", false}};
    Adapters::KestroAnalytics::Kestro().GameLevelStart(event);
    EXPECT_THAT(logged, ElementsAre("a=1\nb=x\nc=False"));
}

TEST_F(AnalyticsAdaptersTest, TheFileIsBoundedAndKeepsTheNewestEvents) {
    LocalAnalytics client(SaveFolder());
    client.Activate({.statisticsSending = true});
    // With its JSON around it, an event takes a little over a quarter of the limit, so three fit
    // in a file. Events 0-2, 3-5 and 6-8 fill one file after another, and number 9 opens the
    // current one.
    const std::string padding(LocalAnalytics::kMaxFileBytes / 4, 'x');
    for (int number = 0; number < 10; ++number) {
        client.ReportEvent("e", {{"number", number}, {"padding", padding}});
        client.SendEventsBuffer();
    }
    EXPECT_LE(file_size(SaveFolder() / LocalAnalytics::kOlderFileName), LocalAnalytics::kMaxFileBytes);
    std::string line;
    std::getline(std::ifstream(SaveFolder() / LocalAnalytics::kFileName), line);
    // Cut to 50 characters, which holds the expected start and keeps the long padding out of a
    // failure message.
    EXPECT_THAT(line.substr(0, 50), StartsWith(R"({"event":"e","parameters":{"number":9,)"));
}

TEST_F(AnalyticsAdaptersTest, APathThatIsNotAPlainFileIsRefusedWithoutWaiting) {
    for (const bool isPipe : {true, false}) {
        const std::filesystem::path folder = SaveFolder() / (isPipe ? "pipe" : "folder");
        std::filesystem::create_directories(folder);
        if (isPipe) {
            // Opening a pipe for writing normally blocks until something reads from it, which
            // would hang the game's flush.
            ASSERT_EQ(mkfifo((folder / LocalAnalytics::kFileName).c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(folder / LocalAnalytics::kFileName);
        }
        LocalAnalytics client(folder);
        client.Activate({.statisticsSending = true});
        client.ReportEvent("e", {});
        alarm(10);  // a write that waits for a reader ends the test here
        client.SendEventsBuffer();
        alarm(0);
        EXPECT_THAT(logged, ElementsAre(StartsWith("Cannot write"))) << folder;
        // Each round must give its own single warning.
        logged.clear();
    }
}

TEST_F(AnalyticsAdaptersTest, AFileThatCannotBeWrittenIsOneWarning) {
    // The folder is never created, so both flushes fail, and the second must stay silent.
    LocalAnalytics client(SaveFolder() / "missing");
    client.Activate({.statisticsSending = true});
    for (const char* name : {"first", "second"}) {
        client.ReportEvent(name, {});
        client.SendEventsBuffer();
    }
    EXPECT_THAT(logged, ElementsAre(StartsWith("Cannot write")));
}

}  // namespace
