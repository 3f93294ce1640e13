/*
 * Drives the running game frame by frame and checks what its interface shows: which child of
 * Screens is active, what labels say, and the scale, rotation or activity of single widgets. Most
 * tests follow one path: change a flag or component on an entity, let time pass, then look the
 * scene objects up by name and read them. The button test instead calls the button's reaction
 * directly, so it steps no frames of its own.
 */
#include "engine/ui/label.h"
#include "game/ui/ui_button.h"
#include "tests/support/game_test.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class ScreensTest : public GameTest {
protected:
    static SceneObject& Named(std::string_view name) { return *Service<Scene>().FindByName(name); }

    // Collects the direct children of Screens whose own switch is on, in child order. Matching the
    // result against a single name therefore also proves that no second screen is open.
    static std::vector<std::string> OpenScreens() {
        std::vector<std::string> names;
        for (const SceneObject* screen : Named("Screens").Children()) {
            if (screen->IsActiveSelf()) names.push_back(screen->Name());
        }
        return names;
    }
};

TEST_F(ScreensTest, OneScreenAtATimeFollowsTheStates) {
    Boot();
    Step();
    EXPECT_THAT(OpenScreens(), ElementsAre("LoadingScreen"));
    StepSeconds(0.45f);
    EXPECT_EQ(Named("LoadingScreen").FindDescendant("LoadingText")->Get<Label>().text, "Loading..");
    StepSeconds(2);
    EXPECT_THAT(OpenScreens(), ElementsAre("MainMenuScreen"));

    AppStateEntity().transitionGame(true);
    Step();
    EXPECT_THAT(OpenScreens(), ElementsAre("GameScreen"));

    AppStateEntity().transitionDefeat(true);
    Step();
    EXPECT_THAT(OpenScreens(), ElementsAre("DefeatScreen"));

    AppStateEntity().transitionRestart(true);
    Step();
    EXPECT_THAT(OpenScreens(), ElementsAre("MainMenuScreen"));
}

// One turn in 5 s is 72 degrees per second, so 2.5 s give 180. If the second victory restarted the
// turn, the angle would be 1.5 s * 72 = 108; if it added a second turn on top, it would be 288.
TEST_F(ScreensTest, TheRaysTurnOnceInFiveSecondsHoweverManyVictoriesThereWere) {
    StartPlaying();
    const SceneObject& rays = *Named("VictoryScreen").FindDescendant("Rays");
    AppStateEntity().transitionVictory(true);
    StepSeconds(1);
    AppStateEntity().transitionVictory(true);
    StepSeconds(1.5f);

    EXPECT_THAT(OpenScreens(), ElementsAre("VictoryScreen"));
    EXPECT_NEAR(rays.EulerAngles().z, 180, 2);
}

TEST_F(ScreensTest, TheLevelUpPopupShowsTheLevelAndIsGoneWithinTwoSeconds) {
    StartPlaying();
    const SceneObject& popup = *Named("GameScreen").FindDescendant("LevelUp");
    EXPECT_EQ(popup.LocalScale(), Vector3::Zero());

    User().ReplaceUserDataPlayerLevel(2);
    User().isPlayerLevelUp(true);
    StepSeconds(1);
    EXPECT_EQ(popup.LocalScale(), Vector3::One());
    EXPECT_EQ(popup.FindDescendant("Number")->Get<Label>().text, "2");

    StepSeconds(1);
    EXPECT_EQ(popup.LocalScale(), Vector3::Zero());
}

TEST_F(ScreensTest, TheHintsNameWhatIsLeftToDo) {
    SkipTutorial();
    StartPlaying();
    const SceneObject& villagers = *Named("GameScreen").FindDescendant("VillagerHint");
    const SceneObject& flag = *Named("GameScreen").FindDescendant("FlagHint");
    EXPECT_FALSE(villagers.IsActiveSelf());
    EXPECT_FALSE(flag.IsActiveSelf());

    // No enemy is left with health, so freeing the villagers becomes the next task and its hint
    // comes up before the one for the flag.
    for (GameEntity& enemy : All(GameMatcher::Enemy())) enemy.ReplaceHealth(0);
    StepSeconds(1);
    EXPECT_TRUE(villagers.IsActiveSelf());
    EXPECT_FALSE(flag.IsActiveSelf());

    contexts().input.CreateEntity().isButtonKillEnemyAndSaveVillagers(true);
    StepSeconds(1);
    EXPECT_FALSE(villagers.IsActiveSelf());
    EXPECT_TRUE(flag.IsActiveSelf());
}

TEST_F(ScreensTest, TheDebugPanelShowsTheInterstitialTimerWhenItIsAskedFor) {
    AmendContent("Configs/values/rewards", R"({"debugInterstitial": true})");
    BootToMenu();
    const SceneObject& panel = *Named("GameScreen").FindDescendant("Debug");
    // This reads the panel's own switch, which can be on at the menu even though the GameScreen
    // around it is closed.
    EXPECT_TRUE(panel.IsActiveSelf());

    // 125.5 s are 2 minutes and 5.5 seconds; the label drops the fraction instead of rounding it
    // up.
    game().interstitialEntity()->ReplaceInterstitialTimer(125.5f);
    Step();
    EXPECT_EQ(panel.FindDescendant("Timer")->Get<Label>().text, "02:05");
}

TEST_F(ScreensTest, AButtonMakesItsCommandOrSaysWhyItCannot) {
    BootToMenu();
    UIButton& button = Named("StartButton").Get<UIButton>();
    const int entitiesBefore = contexts().input.count();

    button.componentName = "";
    button.Reaction();
    button.componentName = "ButtonNoSuch";
    button.Reaction();
    // The line break in the object's name and the quotes in the component's name must both reach
    // the log escaped, so that the message stays on one line.
    button.Object().SetName("Start\nButton");
    button.componentName = "Button\"NoSuch\"";
    button.Reaction();
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre("Отсутсвует компонент для кнопки", HasSubstr(R"(names "ButtonNoSuch", which)"),
                    AllOf(HasSubstr(R"(/Start\nButton" names "Button\"NoSuch\"", which is)"), Not(HasSubstr("\n")))));
    button.Object().SetName("StartButton");
    // None of the three failed reactions may leave an input entity behind.
    EXPECT_EQ(contexts().input.count(), entitiesBefore);

    button.componentName = "ButtonOpenStore";
    button.Reaction();
    EXPECT_EQ(contexts().input.GetGroup(InputMatcher::ButtonOpenStore()).count(), 1);
}

}  // namespace
