/*
 * Reads the interface as a player would, through label texts, slider values and flag colours,
 * after changing the game state behind them. Values are written to the user data or to game
 * entities, and a few frames later the visible objects must agree. The shared helpers search below
 * the interface root by name, and report a counter as hidden if it or any of its parents is
 * inactive. Stage and level layouts are replaced before play starts, so that the expected shares
 * of the bar are known.
 */
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/ui/counters/counter_systems.h"
#include "tests/game/economy/economy_test.h"
#include "tests/support/stage_test.h"

namespace {

SceneObject& Named(std::string_view name) {
    return *Service<Scene>().FindByName("Interface")->FindDescendant(name);
}

/// What the counter says, or "hidden".
std::string Shown(std::string_view counter) {
    const SceneObject& object = Named(counter);
    return object.IsActiveInHierarchy() ? object.FindInChildren<Label>()->text : "hidden";
}

class CountersTest : public EconomyTest {
protected:
    static float Progress() { return Named("LevelProgress").FindInChildren<Slider>()->Value(); }
    static std::vector<Image*> Flags() {
        return Named("LevelProgress").FindDescendant("Flags")->FindAllInChildren<Image>();
    }
};

TEST_F(CountersTest, CoinCountersShowDuringPlayAndAreNeverStale) {
    PrepareCoins(12, 3);
    BootToMenu();
    EXPECT_EQ(Shown("SilverCounter"), "hidden");
    EXPECT_EQ(Shown("GoldCounter"), "hidden");
    // Changed while the counter is hidden. It must read 4 and not the prepared 3 when it appears.
    User().ReplaceUserDataGold(4);

    AppStateEntity().transitionGame(true);
    Step(3);
    EXPECT_EQ(Shown("SilverCounter"), "12");
    EXPECT_EQ(Shown("GoldCounter"), "4");

    AppStateEntity().transitionVictory(true);
    Step(3);
    EXPECT_EQ(Shown("SilverCounter"), "hidden");
    EXPECT_EQ(Shown("GoldCounter"), "hidden");
}

TEST_F(CountersTest, TheVillagerCounterCountsTheFreedAndGivesWayToTheBombs) {
    StartPlaying();
    const int caged = First(GameMatcher::WinnerFlag()).lockedVillagerCounter().value;
    EXPECT_EQ(Shown("VillagerCounter"), fmt::format("0/{}", caged));
    // The component holds those still caged, while the label shows those freed out of the total,
    // so one fewer here reads as 1.
    First(GameMatcher::WinnerFlag()).ReplaceLockedVillagerCounter(caged - 1);
    Step();
    EXPECT_EQ(Shown("VillagerCounter"), fmt::format("1/{}", caged));

    // An airport that only the counter's rules get to see.
    UI::UIPlayerElytraSystems bombRules(game(), contexts().ui);
    UiEventSystems views(contexts());
    GameEntity& airport = game().CreateEntity();
    airport.isElytraAirport(true);
    airport.AddElytraBombsCount(6);
    for (const bool isFlying : {true, false}) {
        airport.ReplaceElytraActive(isFlying);
        // The rules run before the views, so that the views pass on what was decided in this same
        // round.
        bombRules.Execute();
        views.Execute();
        EXPECT_EQ(Shown("BombCounter"), isFlying ? "6" : "hidden");
        EXPECT_EQ(Shown("VillagerCounter") == "hidden", isFlying);
    }
}

TEST_F(CountersTest, EachStageIsAnEqualShareOfTheBarThatItsFallenEnemiesFill) {
    UseLevels({1, 3}, kLowCap);
    // The levels have one and three stages. Row 2, counted from 0, is therefore the second stage
    // of the second level, and one third of the bar is already won.
    PrepareCoins(0, 0, 2);
    StartPlaying();
    EXPECT_NEAR(Progress(), 1.0f / 3, 1e-4f);

    const auto flags = Flags();
    // Three stages need two flags, as flags stand only between stages.
    ASSERT_EQ(flags.size(), 2U);
    EXPECT_GT(flags[0]->sprite.tint.b, flags[0]->sprite.tint.r) << "won";
    EXPECT_GT(flags[1]->sprite.tint.r, flags[1]->sprite.tint.b) << "ahead";

    Kill(First(GameMatcher::Enemy()));
    Step();
    // The stage's own third fills by the share of enemies that fell. With 4 enemies counted, one
    // death gives (1 + 1/4) / 3, about 0.417.
    EXPECT_NEAR(Progress(), (1 + 1 / static_cast<float>(All(GameMatcher::Enemy()).count())) / 3, 1e-4f);
}

TEST_F(CountersTest, ALevelOfOneStageHasNoFlagAndTheNextStartsWithAnEmptyBar) {
    UseLevels({1, 2}, kLowCap);
    StartPlaying();
    EXPECT_TRUE(Flags().empty());
    for (GameEntity& enemy : All(GameMatcher::Enemy())) Kill(enemy);
    Step();
    EXPECT_NEAR(Progress(), 1, 1e-4f);

    game().CreateEntity().requestCapturedWinnerFlag(true);
    Step(5);
    AppStateEntity().transitionCompleteLevel(true);
    StepSeconds(3);
    // Play may or may not have started again by itself by now, so the transition is asked for only
    // when needed.
    if (!CurrentGame().isGameStarted()) AppStateEntity().transitionGame(true);
    Step(5);
    EXPECT_EQ(Progress(), 0);
    EXPECT_EQ(Flags().size(), 1U);
}

using StageCountersTest = StageTest;

TEST_F(StageCountersTest, TheVillagerCounterReturnsAfterAStageThatWasResumedWithEveryoneFree) {
    StartPlaying();
    ClearStage();
    StepSeconds(1);
    Quit();
    StartPlaying();
    // Everyone in the resumed stage is already free, so there is nothing to count. The next stage
    // must bring the counter back.
    EXPECT_EQ(Shown("VillagerCounter"), "hidden");

    CaptureFlag();
    AwaitNextStage();
    EXPECT_EQ(Shown("VillagerCounter"), "0/1");
}

}  // namespace
