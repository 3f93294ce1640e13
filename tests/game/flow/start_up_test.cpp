/*
 * Follows the game from boot to its first stage and through quitting, being killed and starting
 * again, and checks what the store holds at each point. One group of tests prepares a save, sound
 * or damaged, and reads the user's data after the boot; another breaks content, fonts or folders
 * and expects the start to be refused with a message and nothing stored. Frames are counted
 * exactly, because the save, the loading of the stage and the commit fall in different ones. Time
 * comes from simulated clocks, so seconds played can be stepped or set.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/app/quoted.h"
#include "engine/content/content_library.h"
#include "engine/storage/store.h"
#include "engine/ui/text/font.h"
#include "game/core/configs/game_config.h"
#include "tests/support/game_test.h"

namespace {

using Json = nlohmann::ordered_json;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

using StartUpTest = GameTest;

TEST_F(StartUpTest, AFirstRunSavesInFrameTwoAndHasItsStageInFrameThree) {
    // The store has a value but no version, which is how data of another program looks; the boot
    // clears it and writes the version.
    Service<Store>().SetString("stranger", "from another program");
    Boot();
    EXPECT_EQ(Stored("version"), "v.1.0");
    EXPECT_EQ(Stored("stranger"), "");

    Step();
    EXPECT_EQ(Stored("playerData"), "");

    Step();
    const std::string text = Stored("playerData");
    // The exact member count and the fixed beginning and end pin down the saved layout, so adding,
    // dropping or reordering a saved component shows up here.
    EXPECT_EQ(Json::parse(text).size(), 25U);
    EXPECT_THAT(
        text,
        StartsWith(R"({"Core.UserData.ListOfAliveBotComponent":[],"Core.UserData.ListOfDeathEnemyComponent":[],)"));
    EXPECT_THAT(text, HasSubstr(R"(StartTypeComponent":"new_game","Core.UserData.UserDataGameLoopComponent":false,)"));
    // A float is written with a decimal point even when its value is whole, which keeps it
    // distinct from the integers around it.
    EXPECT_THAT(text, testing::ContainsRegex(R"(LoosedGoldComponent":[0-9]+\.[0-9])"));
    EXPECT_THAT(text, testing::EndsWith(R"("TutorialCurrentStepComponent":0,"TutorialEndedComponent":false})"));
    EXPECT_THAT(text, Not(HasSubstr(" ")));
    // The save is written one frame before a level exists, so at this point it describes a start
    // and not yet a stage.
    EXPECT_TRUE(All(GameMatcher::Level()).empty());

    Step();
    EXPECT_EQ(All(GameMatcher::Level()).count(), 1);
}

TEST_F(StartUpTest, ASecondRunContinuesAndLearnsHowLongTheFirstWasPlayed) {
    StartPlaying();
    User().ReplaceUserDataPlayerLevel(2);
    User().systemTriggerSaveData(true);
    StepSeconds(12.5f);
    Quit();

    BootToMenu();

    EXPECT_EQ(User().userDataPlayerLevel().value, 2);
    EXPECT_EQ(User().userDataGameLevelStartType().value, "continue");
    EXPECT_EQ(User().userDataGameLevelCount().value, 2);
    // The 12.5 s played are stored as whole seconds. The second run takes the 12 over into the
    // user's data and sets the stored value back to 0.
    EXPECT_EQ(User().userDataGameWasClosedTime().value, 12);
    // The default of -1 separates a stored 0 from a key that is not there.
    EXPECT_EQ(Service<Store>().GetInt("last_time_game_closed", -1), 0);
}

TEST_F(StartUpTest, WhatAQuitStoresCanBeKeptAsPlayGoesOnForARunThatEndsWithoutOne) {
    StartPlaying();
    User().ReplaceUserDataPlayerLevel(2);
    User().systemTriggerSaveData(true);
    StepSeconds(12.5f);
    // This only announces that a quit may come: the time is stored in the next frame, but the game
    // is not asked to end.
    Headless().App().TellQuitMayCome();
    Step();
    EXPECT_EQ(Service<Store>().GetInt("last_time_game_closed", -1), 12);
    EXPECT_FALSE(Headless().App().IsQuitRequested());

    const float before = Time::Now();
    StepSeconds(5);
    EXPECT_GT(Time::Now(), before) << "play goes on";
    Headless().App().TellQuitMayCome();
    Step();
    // Kill ends the run without the work a quit does, so what the next run finds must come from
    // the last announcement: 12.5 + 5 = 17.5, stored as 17.
    Kill();

    BootToMenu();
    EXPECT_EQ(User().userDataGameWasClosedTime().value, 17);
    EXPECT_EQ(Service<Store>().GetInt("last_time_game_closed", -1), 0);
}

TEST_F(StartUpTest, OnlyAMissingOrEmptyVersionClearsTheStore) {
    // A version that is present but unknown is left as it stands, neither cleared nor rewritten.
    // Cases that are not cleared have a value, which makes it fine to dereference the version
    // below.
    const struct {
        std::optional<std::string> version;
        bool cleared;
    } cases[] = {{std::nullopt, true}, {"", true}, {"v.1.0", false}, {"v.0.3", false}, {"anything", false}};
    for (const auto& start : cases) {
        Store& store = Service<Store>();
        // The passes share one store, so it is emptied before the case's own keys are set.
        store.DeleteAll();
        if (start.version) store.SetString("version", *start.version);
        store.SetString("stranger", "kept");
        Boot();
        EXPECT_EQ(Stored("stranger"), start.cleared ? "" : "kept") << start.version.value_or("none");
        EXPECT_EQ(Stored("version"), start.cleared ? "v.1.0" : *start.version);
        Quit();
    }
}

TEST_F(StartUpTest, QuittingStoresTheWholeSecondsThatTheLevelWasPlayed) {
    BootToMenu();
    Step(60);
    Quit();
    EXPECT_EQ(Service<Store>().GetInt("last_time_game_closed", -1), 0) << "no level was started";

    // Fractions are cut towards zero: 125.7 gives 125, and -2.5 gives -2 where rounding down would
    // give -3. A negative time arises when the clock is set back during play.
    for (const auto& [seconds, stored] : {std::pair(125.7, 125), std::pair(-2.5, -2)}) {
        StartPlaying();
        Clocks& clocks = Service<Clocks>();
        // Moving the start of the simulated clock changes the time of day without running frames,
        // so the time played is taken from the clock and not summed up from frames.
        clocks.simulatedStart = clocks.simulatedStart.PlusSeconds(seconds);  // the machine's clock is set
        Quit();
        EXPECT_EQ(Service<Store>().GetInt("last_time_game_closed", -1), stored) << seconds;
    }
}

TEST_F(StartUpTest, ADamagedTextIsKeptAsideAndAMemberThatCannotBeReadCostsOnlyItself) {
    // Places the member under test between two good ones. Level 2 and silver 4 then show that
    // reading went on past the bad member and that nothing before it was thrown away.
    const auto around = [](const char* member) {
        return fmt::format(R"({{"Core.UserData.UserDataPlayerLevelComponent":2,{},)"
                           R"("Core.UserData.UserDataSilverComponent":4}})",
                           member);
    };
    // The first four texts cannot be used at all: one cut off, one that is no object, one that is
    // not UTF-8, and one nested 100,000 deep. The others are well formed with one member of the
    // wrong type or range, such as 4294967296, which is 2^32 and does not fit an int.
    const struct {
        std::string text;
        bool isRead;
    } cases[] = {
        {R"({"Core.UserData.UserDataPlayerLevelComponent":2,"Core.UserData.UserDataGo)", false},
        {"[1,2]", false},
        {"\xff\xfe", false},
        {std::string(100'000, '['), false},
        {around(R"("Core.UserData.UserDataGoldComponent":"many")"), true},
        {around(R"("Core.UserData.UserDataGoldComponent":4294967296)"), true},
        {around(R"("Core.UserData.ListOfMoneyComponent":7)"), true},
        {around(R"("Core.UserData.ListOfMoneyComponent":[{"position":{"x":1e99}}])"), true},
        {around(R"("Core.UserData.UserDataGameLoopComponent":1)"), true},
        {around(R"("Core.UserData.ListOfDeathEnemyComponent":[7])"), true},
        {around(R"("Core.UserData.ListOfAliveBotComponent":[{"isWarrior":true,"type":5}])"), true},
    };
    int number = 0;
    for (const auto& [text, isRead] : cases) {
        // Only the save is replaced in each pass. The copies set aside earlier stay in the store,
        // which is why the number in their key rises with the case.
        PrepareSave("playerData", text);
        BootToMenu();
        const std::string name = fmt::format("text {}", ++number);
        // An unreadable text gives the defaults of a new game, level 1 and no silver, while a
        // readable one keeps its good members.
        EXPECT_EQ(User().userDataPlayerLevel().value, isRead ? 2 : 1) << name;
        EXPECT_EQ(Silver(), isRead ? 4 : 0) << name;
        EXPECT_EQ(Gold(), 0) << name;
        EXPECT_FALSE(User().userDataGameLoop().value) << name;
        EXPECT_TRUE(User().listOfMoney().value.empty() && User().listOfDeathEnemy().value.empty() &&
                    User().listOfAliveBot().value.empty())
            << name;
        // The copy must match byte for byte. EXPECT_TRUE on the comparison keeps a failure from
        // printing a text of 100,000 characters.
        EXPECT_TRUE(Stored(fmt::format("playerData.damaged.{}", number)) == text) << name;
        Quit();
    }
}

TEST_F(StartUpTest, OddButSoundTextsLoadAndNumbersOutOfRangeFallBack) {
    // Unlike the cases above, nothing here counts as damage. Unknown names are passed over, 2.5
    // gold becomes 2, an empty record is still a record, and level -4 falls back to 1, all without
    // a copy being set aside.
    PrepareSave("playerData", R"({"Nobody":1,"HealthComponent":5,"Core.UserData.UserDataGoldComponent":2.5,)"
                              R"("Core.UserData.UserDataSilverComponent":null,)"
                              R"("Core.UserData.ListOfDeathEnemyComponent":[{"squadNumber":1,"colour":"red"},{}],)"
                              R"("Core.UserData.UserDataPlayerLevelComponent":-4})");
    BootToMenu();

    EXPECT_EQ(User().userDataGold().value, 2);
    // A component that exists in the game but does not belong to the save must not be attached to
    // the user.
    EXPECT_FALSE(User().hasHealth());
    EXPECT_EQ(User().userDataPlayerLevel().value, 1);
    EXPECT_EQ(User().listOfDeathEnemy().value.size(), 2U);
    EXPECT_EQ(Stored("playerData.damaged.1"), "");
}

TEST_F(StartUpTest, ANumberThatIsNoneDoesNotSpoilTheSave) {
    BootToMenu();
    // JSON has no notation for NaN or infinity, so writing them as they are would make a text that
    // the next start cannot read.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    User().ReplaceUserDataPlayerLevel(2);
    User().ReplaceUserDataPercentOfLoosedGold(kNaN);
    User().ReplaceListOfMoney({{.isGold = true, .position = {kNaN, 0, std::numeric_limits<float>::infinity()}}});
    User().systemTriggerSaveData(true);
    Step();
    Quit();

    BootToMenu();
    EXPECT_EQ(User().userDataPlayerLevel().value, 2);
    EXPECT_EQ(Stored("playerData.damaged.1"), "");
}

TEST_F(StartUpTest, APurseNearTheLargestNumberIsSavedAsTheLargestWithThePaymentsItHolds) {
    BootToMenu();
    constexpr int kLargest = std::numeric_limits<int>::max();
    // One below the maximum, so a saved maximum shows that a payment was added: 2147483646 + 5
    // does not fit an int and has to stop at 2147483647 instead of wrapping to a negative purse.
    User().ReplaceUserDataGold(kLargest - 1);
    User().ReplaceUserDataSilver(kLargest);
    // Coins paid into an upgrade zone and into the convertor are saved in the purse until a record holds them.
    First(GameMatcher::AllOf(GameMatcher::BuildUpgradeZone(), GameMatcher::CurrentCurrency()))
        .ReplaceCurrentCurrency(5);
    First(GameMatcher::AllOf(GameMatcher::Convertor(), GameMatcher::CurrentCurrency())).ReplaceCurrentCurrency(5);
    User().systemTriggerSaveData(true);
    Step();

    const Json saved = Json::parse(Stored("playerData"));
    EXPECT_EQ(saved["Core.UserData.UserDataGoldComponent"], kLargest);
    EXPECT_EQ(saved["Core.UserData.UserDataSilverComponent"], kLargest);
}

TEST_F(StartUpTest, AFirstStageThatCannotBeLoadedStopsTheGameAndLeavesTheSaveAsItStood) {
    AmendContent("templates/stage/cage", R"({"behaviours": {"LockedVillagerView": {"EmotionDistance": "far"}}})");
    // A stage won, and a close after 42 s of play, as the run before left them.
    PrepareProgress({{"UserDataGold", "3"},
                     {"UserDataGameLevel", "1"},
                     {"UserDataGameLevelCount", "2"},
                     {"UserDataGameLevelStartType", R"("new_game")"}});
    Service<Store>().SetInt("last_time_game_closed", 42);
    Service<Store>().Commit();
    // Taken before the boot, as the text to which the store must return after each refused start.
    const std::string saved = Stored("playerData");
    const auto analytics = SaveFolder() / "analytics.jsonl";
    Boot();
    // The stage is loaded behind the loading screen in the third frame, after the start has read the save, reset the
    // time of the close and changed the start type, which wait for the stage to stand.
    Step(2);
    ASSERT_THAT(Stored("playerData"), HasSubstr(R"("Core.UserData.UserDataGameLevelStartTypeComponent":"continue")"));
    ASSERT_EQ(Service<Store>().GetInt("last_time_game_closed"), 0);
    StepSeconds(5);

    const std::string fault = "templates/stage/cage.json: behaviours.LockedVillagerView.EmotionDistance:";
    EXPECT_TRUE(Headless().App().HasFailed());
    EXPECT_FALSE(Headless().App().FailedInPlay()) << "no stage had stood, so it is the start that failed";
    // Only the beginning of the message is fixed, the file and the path to the bad value.
    // ElementsAre also demands that the fault is reported once.
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith(fault)));
    // Nothing runs behind the failure: no menu to press, no frame, no notice over a game that goes on.
    const int frame = Time::FrameCount();
    // Tap would normally run frames, so the frame count is read before it and compared after.
    EXPECT_THROW(Tap("StartButton"), Playtest::CommandError);
    EXPECT_EQ(Time::FrameCount(), frame);
    EXPECT_THAT(Notices(), testing::IsEmpty());

    // The save holds what the run before left, and the analytics say what happened in place of what did not: no
    // level was left open by this start, whose close the next start reports.
    for (int start = 0; start < 2; ++start) {
        Quit();
        EXPECT_EQ(Stored("playerData"), saved);
        EXPECT_EQ(Service<Store>().GetInt("last_time_game_closed"), 42);
        std::ifstream file(analytics);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        EXPECT_THAT(lines, ElementsAre(StartsWith(R"({"event":"start_refused","parameters":{"reason":")" + fault)));
        // The file is removed so that the lines read in the next pass come from that start alone.
        std::filesystem::remove(analytics);
        // Boot itself succeeds, since the stage is loaded only some frames later; the failure
        // shows after stepping.
        EXPECT_TRUE(Headless().Boot());
        StepSeconds(1);
        EXPECT_TRUE(Headless().App().HasFailed());
        EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith(fault)));
    }
}

TEST_F(StartUpTest, WhatAStartReportedIsWrittenInTheFrameThatCommitsWhatItSaved) {
    // A level left open by a close after 42 s of play, which the next start reports as closed and sets back to 0.
    PrepareProgress(
        {{"UserDataGameLevel", "1"}, {"UserDataGameLevelCount", "2"}, {"UserDataGameLevelStartType", R"("new_game")"}});
    Service<Store>().SetInt("last_time_game_closed", 42);
    Service<Store>().Commit();
    Boot();
    // The frame in which the first stage stands commits the time set back to 0, so a kill after it would lose the
    // report of the close for good were the report to wait for the next event.
    ASSERT_TRUE(StepUntil([this] { return !Headless().App().SavesWait(); }, 5));
    std::ifstream file(SaveFolder() / "analytics.jsonl");
    int closes = 0;
    for (std::string line; std::getline(file, line);) {
        const Json event = Json::parse(line);
        // The order of the tests matters: on a const Json, operator[] needs the key to exist, so
        // "result" and "time" are looked up only for events that have them. The outcome adds 0 or
        // 1.
        closes += event["event"] == "level_finish" && event["parameters"]["result"] == "game_closed" &&
                  event["parameters"]["time"] == 42;
    }
    EXPECT_EQ(closes, 1);
    Quit();
    EXPECT_EQ(Service<Store>().GetInt("last_time_game_closed"), 0);
}

TEST_F(StartUpTest, ADamagedFontRefusesTheStartAsTheGameDoesBeforeAnythingIsDrawn) {
    const Playtest::TemporaryFolder fonts;
    for (const std::string_view file : {Font::kMainFile, Font::kFallbackFile})
        std::filesystem::copy_file(FontPath(file), fonts.Path() / file);
    // Cut to 1000 bytes the fallback font still exists but cannot be used, while the main font
    // beside it is whole.
    std::filesystem::resize_file(fonts.Path() / Font::kFallbackFile, 1000);
    // The variable belongs to the whole process, so it is taken back right after the boot. The
    // check between is an EXPECT, which does not leave the test when it fails.
    setenv(kFontFolderVariable, fonts.Path().c_str(), 1);
    EXPECT_FALSE(Headless().Boot());
    unsetenv(kFontFolderVariable);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(Quoted((fonts.Path() / Font::kFallbackFile).string()) + " is not a usable font"));
    Quit();
    EXPECT_FALSE(Service<Store>().HasKey("version"));
}

TEST_F(StartUpTest, AStartThatFailsSaysWhyAndStoresNothing) {
    // Each case breaks one file in a way that is found while the game starts: a missing config, a
    // stage name that leads nowhere, or a text where a sorting order needs a number.
    const struct {
        const char* file;
        const char* broken;
        const char* mended;
        const char* message;
    } cases[] = {
        {"Configs/game_catalog", R"({"debugLogConfig": null})", R"({"debugLogConfig": "debug_log"})",
         "Configs/game_catalog.json: debugLogConfig: Requested config with type   DebugLogConfig   does not exists in "
         "any configs catalogs!"},
        {"Configs/values/levels",
         R"({"levelSet": {"gameLevelStage": [{"maxPlayerLevel": 3, "gameLevels": ["gone"]}]}})", "{}",
         "has no stage \"gone\""},
        // Cards that are first shown between frames, long after the start, are loaded by it.
        {"templates/ui/notice", R"({"behaviours": {"Canvas": {"sortingOrder": "top"}}})",
         R"({"behaviours": {"Canvas": {"sortingOrder": 900}}})", "templates/ui/notice.json: behaviours.Canvas"},
        {"templates/ui/ads/placeholder", R"({"behaviours": {"Canvas": {"sortingOrder": "top"}}})",
         R"({"behaviours": {"Canvas": {"sortingOrder": 800}}})",
         "templates/ui/ads/placeholder.json: behaviours.Canvas"},
        {"templates/ui/ads/banner", R"({"behaviours": {"Canvas": {"sortingOrder": "top"}}})",
         R"({"behaviours": {"Canvas": {"sortingOrder": 700}}})", "templates/ui/ads/banner.json: behaviours.Canvas"},
    };
    for (const auto& fault : cases) {
        AmendContent(fault.file, fault.broken);
        EXPECT_FALSE(Headless().Boot());
        Step();
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr(fault.message)));
        Quit();
        // The version is among the first things a start writes, so its absence shows that the
        // refusal came before the store was touched.
        EXPECT_FALSE(Service<Store>().HasKey("version"));
        AmendContent(fault.file, fault.mended);
    }
}

TEST_F(StartUpTest, CardsThatLackWhatTheyShowRefuseTheStart) {
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"templates/ui/notice", "templates/ui/notice.json: the notice has no label"},
        {"templates/ui/ads/placeholder",
         "templates/ui/ads/placeholder.json: the placeholder advertisement has no \"RewardNote\""},
        {"templates/ui/ads/banner",
         "templates/ui/ads/banner.json: the banner has no strip with an image and a rectangle"},
    };
    // Here the templates are valid JSON and load well; what they lack is the parts the cards need.
    // One bare "Progress" child is put in place of the children in each file.
    for (const auto& fault : cases) {
        std::ostringstream original;
        // The stream is a temporary, but it lives until the end of this statement, long enough for
        // its buffer to be copied out.
        original << std::ifstream(Service<ContentLibrary>().Folder() / (std::string(fault.file) + ".json")).rdbuf();
        AmendContent(fault.file, R"({"children": [{"name": "Progress", "behaviours": {"RectTransform": {}}}]})");
        EXPECT_FALSE(Headless().Boot()) << fault.file;
        EXPECT_THAT(TakeErrors(), ElementsAre(fault.message));
        Quit();
        EXPECT_FALSE(Service<Store>().HasKey("version"));
        // Lists are replaced, not merged, so the file's own is laid back over.
        AmendContent(fault.file, original.str());
    }
}

TEST_F(StartUpTest, AContentFolderThatIsMissingOrEmptyIsNamedAsSuchAndStoresNothing) {
    const Playtest::TemporaryFolder empty;
    // An empty path, a folder that does not exist and one that exists with nothing in it give the
    // same message, which quotes the path as it was given.
    for (const std::filesystem::path& folder : {std::filesystem::path(), empty.Path() / "gone", empty.Path()}) {
        // As the game's --content gives it, before anything is read.
        Service<ContentLibrary>().SetFolder(folder);
        EXPECT_FALSE(Headless().Boot()) << folder;
        EXPECT_THAT(TakeErrors(),
                    ElementsAre(fmt::format("The content folder {} is missing or empty", Quoted(folder.string()))));
        Quit();
        EXPECT_FALSE(Service<Store>().HasKey("version"));
    }
}

TEST_F(StartUpTest, CompletingALevelLoadsAStageAfreshBehindTheLoadingTimer) {
    StartPlaying();
    ASSERT_TRUE(CurrentGame().isGameStarted());
    // A Ref turns false once its object is destroyed, so it can be kept across the change of stage
    // to see that the old one has really gone.
    const Ref<SceneObject> oldStage = First(GameMatcher::Level()).transform().value;

    AppStateEntity().transitionVictory(true);
    Step();
    EXPECT_FALSE(CurrentGame().isGameStarted());

    AppStateEntity().transitionCompleteLevel(true);
    Step();
    EXPECT_FALSE(oldStage);
    // For one frame no level exists: the old stage is destroyed in the frame of the transition,
    // and the new one is built in the next.
    EXPECT_TRUE(All(GameMatcher::Level()).empty());
    Step();
    EXPECT_EQ(All(GameMatcher::Level()).count(), 1);

    const float duration = ConfigsCatalogsManager::GetConfig<GameConfig>().screenTimeDuration;
    // The timer has already counted down by one frame when the new stage stands, so it is short of
    // its full duration by one DeltaTime.
    EXPECT_FLOAT_EQ(First(GameMatcher::LoadTransitionTimer()).loadTransitionTimer().value,
                    duration - Time::DeltaTime());
    StepSeconds(duration);
    EXPECT_TRUE(All(GameMatcher::LoadTransitionTimer()).empty());
}

}  // namespace
