/*
 * Checks when the attack pad and the bars over the hero are shown, and how full the bars are. The
 * hero is moved about the stage and the entities are changed directly, then time is stepped so
 * that the bars can appear, settle or fade. Most timings sit between those moments, so changing
 * one can turn a check around.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/stage_test.h"

namespace {

class HudTest : public StageTest {
protected:
    static bool PadShows() { return Service<Scene>().FindByName("AttackPad")->IsActiveSelf(); }
    static float Alpha(std::string_view bar) { return PartOf(Hero(), bar).Get<CanvasGroup>().Alpha(); }
    static float Fill(std::string_view bar) {
        return PartOf(Hero(), bar).FindDescendant("Fill")->Get<Image>().FillAmount();
    }
    void StepOnAttackPoint() {
        // Going home first makes him arrive at the point anew on each call, even if he was already
        // standing there.
        GoTo(kHome);
        GoTo(First(GameMatcher::StartAttackPoint()).bounds().value.center);
    }
};

TEST_F(HudTest, ThePadOffersABattleOnlyToAnArmyThatIsNotFighting) {
    StartPlaying();
    StepOnAttackPoint();
    EXPECT_FALSE(PadShows());

    RaiseArmy(1);
    StepOnAttackPoint();
    EXPECT_TRUE(PadShows());
    GoTo(kHome);
    EXPECT_FALSE(PadShows());

    StepOnAttackPoint();
    Tap("AttackPad");
    Step(2);
    EXPECT_TRUE(CurrentGame().isCombatMode());
    EXPECT_FALSE(PadShows());
    StepOnAttackPoint();
    EXPECT_FALSE(PadShows());
}

TEST_F(HudTest, ThePadMakesWayForAThrowAndGoesWithTheLastEnemy) {
    StartPlaying();
    RaiseArmy(1);
    StepOnAttackPoint();
    GameEntity& launcher = game().CreateEntity();

    launcher.isLaunchAnimationPlaying(true);
    Step();
    EXPECT_FALSE(PadShows());
    // The pad returns without the hero stepping off the point and on again.
    launcher.isLaunchAnimationPlaying(false);
    Step();
    EXPECT_TRUE(PadShows());

    KillSquad(0);
    // One squad is still alive, so there is a battle left to offer.
    EXPECT_TRUE(PadShows());
    KillSquad(1);
    EXPECT_FALSE(PadShows());
}

TEST_F(HudTest, TheBarShowsAWoundForAWhileButNotToAPlayerWhoCannotSteer) {
    StartPlaying();
    GoTo(kFlag);
    Hero().isPlayerBeyondFrontBorderLine(true);  // where he does not heal
    // Lets the bar fade first, so that its return can only come from the wound.
    StepSeconds(3);
    EXPECT_EQ(Alpha("HeroBar"), 0);

    Hero().ReplaceHealth(Hero().maxHealth().value / 4);
    // The bar is still fully shown at 1.9 seconds and is gone by 1.9 + 0.8 = 2.7.
    StepSeconds(1.9f);
    EXPECT_EQ(Alpha("HeroBar"), 1);
    EXPECT_NEAR(Fill("HeroBar"), 0.25f, 0.01f);
    EXPECT_TRUE(PartOf(Hero(), "LowHealth").IsActiveSelf());
    StepSeconds(0.8f);
    EXPECT_EQ(Alpha("HeroBar"), 0);

    Hero().isDontShowHUDAfterLevelUp(true);
    Hero().ReplaceHealth(Hero().maxHealth().value);
    StepSeconds(0.5f);
    EXPECT_EQ(Alpha("HeroBar"), 0);
    // The low health sign follows the hero's health even while his bar is kept away.
    EXPECT_FALSE(PartOf(Hero(), "LowHealth").IsActiveSelf());

    First(GameMatcher::Joystick()).ReplaceJoystickActive(false);
    Hero().ReplaceHealth(Hero().maxHealth().value - 1);
    StepSeconds(0.5f);
    EXPECT_EQ(Alpha("HeroBar"), 0);
}

TEST_F(HudTest, TheWardensBarMeasuresAgainstTheHealthThatHeBeganWith) {
    PrepareProgress({{"UserDataPlayerLevel", "10"}});
    StartPlaying();
    GoTo(kFlag);

    Hero().ReplaceWardenActive(true);
    Hero().ReplaceHealth(Hero().health().value - 1);  // in the frame before the warden has health
    Step();
    // The first health the warden gets becomes the full measure: 400 fills the bar, and 100 later
    // leaves 100 / 400 = 0.25.
    Hero().ReplaceWardenHealh(400);
    StepSeconds(3);
    EXPECT_EQ(Fill("WardenBar"), 1);

    Hero().ReplaceWardenHealh(100);
    // Long enough for the fill to settle, and short enough for the bar to be still shown.
    StepSeconds(1.1f);
    EXPECT_EQ(Fill("WardenBar"), 0.25f);
    EXPECT_EQ(Alpha("WardenBar"), 1);
}

}  // namespace
