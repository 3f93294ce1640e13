/*
 * Plays the tutorial in a headless game and checks which step it stands on, what it points at and
 * when it ends. Two tests let an autoplayer follow the pointer to the end; others store a step and
 * a level, raise the event that the step waits for, and read the step again. Events are set on
 * game entities and take effect as frames run, so frames are run between an event and its check.
 */
#include <set>

#include "game/flow/tutorial/tutorial_step_names.h"
#include "tests/support/game_test.h"
#include "tools/playtest/autoplayer.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

class TutorialTest : public GameTest {
protected:
    static int CurrentStep() { return User().tutorialCurrentStep().value; }
    static bool HasEnded() { return User().tutorialEnded().value; }
    // A pointer without a target keeps its entity and only has its object switched off, so this
    // reads the object's own flag. Where no pointer may exist, the tests check that All is empty
    // instead.
    static bool IsShown(const Matcher<GameEntity>& pointer) { return First(pointer).transform().value->IsActiveSelf(); }

    /// Plays as a new player would.
    [[nodiscard]] std::optional<std::string> FollowPointerUntil(const std::function<bool()>& isDone) {
        // Empty when isDone came true; otherwise a text about where play got stuck, which a failed
        // comparison with nullopt prints.
        return Playtest::Autoplayer(Headless(), {.followsPointer = true}).PlayUntil(isDone).stuck;
    }

    void StartAt(int step, int row) {
        PrepareProgress({{"TutorialCurrentStep", std::to_string(step)}, {"UserDataGameLevel", std::to_string(row)}});
        StartPlaying();
    }
};

TEST_F(TutorialTest, FollowingThePointerPassesEveryStep) {
    BootToMenu();
    std::vector<int> steps{0};
    std::set<int> pointedSteps;

    EXPECT_EQ(FollowPointerUntil([&] {
                  if (steps.back() != CurrentStep()) steps.push_back(CurrentStep());
                  if (!All(GameMatcher::TargetPoint()).empty()) pointedSteps.insert(CurrentStep());
                  return HasEnded();
              }),
              std::nullopt);

    EXPECT_THAT(steps, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    EXPECT_THAT(pointedSteps, ElementsAre(0, 1, 3, 6, 9, 13));
    Step(2);
    EXPECT_FALSE(IsShown(GameMatcher::ArrowPointer()));
    EXPECT_FALSE(IsShown(GameMatcher::VerticalPointer()));
}

TEST_F(TutorialTest, ItEndsThoughTheGameIsQuitAtEveryStep) {
    std::set<int> pointedSteps;
    // Each round boots from what the last one saved, plays until the step changes, and quits.
    // ASSERT ends the test at a stuck step, which would otherwise repeat forever.
    for (BootToMenu(); !HasEnded(); BootToMenu()) {
        const int step = CurrentStep();
        ASSERT_EQ(FollowPointerUntil([&] {
                      if (!All(GameMatcher::TargetPoint()).empty()) pointedSteps.insert(CurrentStep());
                      return CurrentStep() != step || HasEnded();
                  }),
                  std::nullopt)
            << "at step " << step;
        Step();
        if (HasEnded()) break;
        Quit();
    }
    // A stage loaded afresh hides the launcher and the airport until their own time, and has no villager whose guards
    // are down, so those steps are taken without a pointer.
    EXPECT_THAT(pointedSteps, ElementsAre(0, 1, 3));
}

TEST_F(TutorialTest, ThePointersLeadToTheStarterPileOncePlayStarts) {
    BootToMenu();
    EXPECT_TRUE(All(GameMatcher::TargetPoint()).empty());

    Tap("StartButton");
    Step(5);
    const Vector3 pile = First(GameMatcher::TargetPoint()).transform().value->Position();
    const SceneObject& arrow = *First(GameMatcher::ArrowPointer()).transform().value;
    EXPECT_TRUE(First(GameMatcher::TargetPoint()).isStarterMoney());
    EXPECT_THAT(First(GameMatcher::VerticalPointer()).transform().value->Position().WithY(0), IsNear(pile.WithY(0)));

    // From 12 units along +Z the arrow must show and point back along -Z; from 11 it must hide, so
    // its limit lies between the two.
    PlaceHero(pile.WithY(0) + Vector3{0, 0, 12});
    Step(2);
    EXPECT_TRUE(IsShown(GameMatcher::ArrowPointer()));
    EXPECT_THAT(arrow.Forward(), IsNear(-Vector3::Forward()));

    PlaceHero(pile.WithY(0) + Vector3{0, 0, 11});
    Step(2);
    EXPECT_FALSE(IsShown(GameMatcher::ArrowPointer()));
}

TEST_F(TutorialTest, OnlyTheNewestTargetIsMarkedAndThePointerBouncesAtItsHeightUntilItIsGone) {
    StartAt(0, 0);
    SceneObject& perch = SceneObject::Create("Perch");
    perch.SetPosition({0, 20, 20});
    GameEntity& target = game().CreateEntity();
    target.AddTransform(&perch);
    target.AddHashCode(-1);
    // The start has already marked a target of its own, so a count of 1 shows that the new mark
    // removed the older one.
    target.isTargetPoint(true);
    StepSeconds(0.3f);
    EXPECT_EQ(All(GameMatcher::TargetPoint()).count(), 1);
    EXPECT_NEAR(First(GameMatcher::VerticalPointer()).transform().value->Position().y, 20, 2);
    EXPECT_TRUE(IsShown(GameMatcher::ArrowPointer()));

    perch.Destroy();
    Step(2);
    EXPECT_FALSE(IsShown(GameMatcher::ArrowPointer()));
    EXPECT_FALSE(IsShown(GameMatcher::VerticalPointer()));
}

TEST_F(TutorialTest, TheFirstStepNeedsExactlyTenSilver) {
    StartAt(0, 0);
    // 10 comes last because it advances the step: 9 is too little and 11 too much, and both must
    // leave step 0 standing.
    for (const auto& [silver, step] : {std::pair(9, 0), {11, 0}, {10, 1}}) {
        User().ReplaceUserDataSilver(silver);
        Step(2);
        EXPECT_EQ(CurrentStep(), step) << silver;
    }
}

TEST_F(TutorialTest, EachStepWaitsForItsOwnEventOnItsOwnLevel) {
    using Event = void (*)();
    // One event raised at a stored step and row. Where stepAfter equals step, the event must be
    // ignored: the flag opening moves step 2 to 3 on row 0, but not on row 1, nor from step 1.
    struct Case {
        const char* event;
        int step;
        int row;
        Event happen;
        int stepAfter;
    };
    // These lambdas capture nothing, since Event is a plain function pointer; they can use only
    // static helpers, not Step(), which needs the fixture.
    const Event bought = [] { Barracks().ReplaceBuildPurchased(true); };
    const Event flagOpens = [] { First(GameMatcher::WinnerFlag()).ReplaceAvailableWinnerFlag(true); };
    const Event launcherShows = [] { Launcher().ReplaceBuildHide(false); };
    const Event launcherFires = [] {
        Launcher().ReplaceBuildHide(false);
        Launcher().isStartLaunch(true);
    };
    const Event guardsFall = [] {
        GameEntity& villager = First(GameMatcher::Villager());
        villager.isLockedVillager(false);
        villager.isAllEnemyAroundIsDown(true);
    };
    const Event airportShows = [] { Airport().ReplaceBuildHide(false); };
    const Event flightStarts = [] { Airport().ReplaceElytraActive(true); };
    const Case cases[] = {
        {"the first building bought", 1, 0, bought, 2},
        {"the first building bought on the launcher's level", 1, 1, bought, 1},
        {"the flag opens", 2, 0, flagOpens, 3},
        {"the flag opens on the launcher's level", 2, 1, flagOpens, 2},
        {"the flag opens a step early", 1, 0, flagOpens, 1},
        {"the launcher shows", 5, 1, launcherShows, 6},
        {"the launcher shows on the first level", 5, 0, launcherShows, 5},
        {"the launcher fires", 6, 1, launcherFires, 8},
        {"a villager's guards fall", 8, 1, guardsFall, 9},
        {"the airport shows", 12, 3, airportShows, 13},
        {"the airport shows a step early", 11, 3, airportShows, 11},
        {"the flight starts", 12, 3, flightStarts, 13},
        {"the flight starts when it is pointed at", 13, 3, flightStarts, 15},
    };
    for (const Case& c : cases) {
        StartAt(c.step, c.row);
        c.happen();
        // Four frames let follow-on steps settle: the launcher firing at step 6 ends at 8, while
        // the flight starting at 12 must stop at 13.
        Step(4);
        EXPECT_EQ(CurrentStep(), c.stepAfter) << c.event;
        Quit();
    }
}

TEST_F(TutorialTest, CompletionsOfOneFrameAdvanceOnceAndTheAdvanceIsSavedAndLogged) {
    StartAt(1, 0);
    std::vector<std::string> lines;
    Log::Received().Add([&](LogLevel /*level*/, std::string_view line) { lines.emplace_back(line); });
    // Three entities are marked before a frame runs; the step must go from 1 to 2, not to 4.
    User().isMarkStepAsComplete(true);
    Barracks().isMarkStepAsComplete(true);
    game().CreateEntity().isMarkStepAsComplete(true);
    Step(3);
    EXPECT_EQ(CurrentStep(), 2);
    EXPECT_THAT(lines, Contains("CURRENT TUTORIAL STEP = 2"));
    // A new boot reads the step from the store, so 2 after it proves that the step was saved.
    Quit();
    BootToMenu();
    EXPECT_EQ(CurrentStep(), 2);
}

TEST_F(TutorialTest, AStoredStepIsActedOnlyOnceAGameStarts) {
    PrepareProgress({{"TutorialCurrentStep", "3"}});
    BootToMenu();
    Step(30);
    EXPECT_TRUE(All(GameMatcher::TargetPoint()).empty());
    std::vector<std::string> lines;
    // Added after the menu frames, so a matching line must come from the start. Color tags are
    // removed because Contains compares whole lines.
    Log::Received().Add([&](LogLevel /*level*/, std::string_view line) { lines.emplace_back(WithoutColorTags(line)); });
    Tap("StartButton");
    Step(5);
    EXPECT_TRUE(First(GameMatcher::TargetPoint()).isWinnerFlag());
    EXPECT_THAT(lines, Contains("was created 1 tutorials fake requset"));
}

TEST_F(TutorialTest, ASkippedTutorialKeepsItsStepAndMarksNothing) {
    SkipTutorial();
    PrepareProgress({{"TutorialCurrentStep", "3"}});
    StartPlaying();
    First(GameMatcher::WinnerFlag()).ReplaceAvailableWinnerFlag(true);
    game().CreateEntity().isTutorialFlagCaptured(true);
    Step(4);
    EXPECT_EQ(CurrentStep(), 3);
    EXPECT_TRUE(All(GameMatcher::TargetPoint()).empty());
    EXPECT_TRUE(All(GameMatcher::ArrowPointer()).empty());
}

TEST_F(TutorialTest, AVillagerFreedWhileTheLauncherIsLoadedDoesNotCount) {
    StartAt(9, 1);
    const auto freeAVillager = [this](bool isLauncherLoaded) {
        game().tNTAndElitraRewardGroupEntity()->isRewardTNTReady(isLauncherLoaded);
        GameEntity& villager = First(GameMatcher::Villager());
        villager.isTargetPoint(true);
        // Lowered first so that raising it is a change on the second call too, when the first has
        // left it true.
        villager.isFreeVillager(false);
        villager.isFreeVillager(true);
        Step(4);
    };
    freeAVillager(true);
    EXPECT_EQ(CurrentStep(), 9);
    EXPECT_TRUE(All(GameMatcher::TargetPoint()).empty());
    freeAVillager(false);
    EXPECT_EQ(CurrentStep(), 11);
}

TEST_F(TutorialTest, ACaptureSkipsWhatIsLeftOfALevelsLesson) {
    StartAt(1, 0);
    // A capture at step 1 on row 0 passes over 2 to 4 and lands on 5; from 6 on row 1 it lands on
    // 12, and from 13 on row 3 the tutorial ends.
    game().CreateEntity().isTutorialFlagCaptured(true);
    Step(4);
    EXPECT_EQ(CurrentStep(), 5);
    EXPECT_TRUE(All(GameMatcher::TargetPoint()).empty());
    Quit();

    StartAt(6, 1);
    game().CreateEntity().requestCapturedWinnerFlag(true);
    Step(4);
    EXPECT_EQ(CurrentStep(), 12);
    Quit();

    StartAt(13, 3);
    game().CreateEntity().requestCapturedWinnerFlag(true);
    Step(4);
    EXPECT_TRUE(HasEnded());
}

TEST_F(TutorialTest, AStepWithoutItsTargetOrAPointerTemplateShowsNothingAndWaits) {
    StartAt(static_cast<int>(TutorialStepNames::firstVillagerAvaliable), 1);
    EXPECT_EQ(CurrentStep(), 9);
    EXPECT_TRUE(All(GameMatcher::TargetPoint()).empty());

    GameEntity& doomed = game().CreateEntity();
    doomed.isTargetPoint(true);
    // Marked and destroyed before a frame runs, so the mark must not bring up a pointer.
    doomed.Destroy();
    Step();
    EXPECT_TRUE(All(GameMatcher::VerticalPointer()).empty());
    Quit();

    // Amended before the start, so that the game loads it; the target is still marked, only its
    // pointer is missing.
    AmendContent("Configs/values/tutorial", R"({"verticalPointer": null})");
    StartAt(0, 0);
    EXPECT_FALSE(All(GameMatcher::TargetPoint()).empty());
    EXPECT_TRUE(All(GameMatcher::VerticalPointer()).empty());
}

}  // namespace
