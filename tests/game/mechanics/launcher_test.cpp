/*
 * Tests the launcher from countdown to blast, using a fixture that fixes the animation times so
 * that impacts can be predicted to a tenth of a second. A launch starts from a flag, or from the
 * hero standing in the zone once the timer is at zero. The spoon swings, the keg flies to the
 * chosen squad and explodes, and control returns when the launcher goes inactive. Some tests skip
 * the throw and set the end point or the explosion flag themselves.
 */
#include "engine/ui/label.h"
#include "game/mechanics/recharge.h"
#include "tests/game/mechanics/mechanics_test.h"

namespace {

class LauncherTest : public MechanicsTest {
protected:
    // These two have to match the durations written as text in the constructor's JSON. A launch
    // hits after their sum, 0.5 + 2 = 2.5 seconds.
    static constexpr float kSwing = 0.5f;
    static constexpr float kJump = 2;

    LauncherTest() {
        AmendContent(
            "templates/mechanics/launcher",
            R"({"behaviours": {"LauncherView": {"launcherSpoonAnimationDuration": 0.5, "jumpTNTAnumationDuration": 2}}})");
    }

    static SceneObject& Keg() { return *game().tNTEntity()->transform().value; }

    void Launch() {
        Launcher().isStartLaunch(true);
        Step();
    }
    void FinishLaunch() {
        ASSERT_TRUE(StepUntil([] { return !Launcher().isLauncherActive(); }, 10));
    }
};

TEST(CountdownText, ShowsMinutesAndSecondsWithoutHours) {
    EXPECT_EQ(Mechanics::CountdownText(90), "01:30");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, and the hour is dropped.
    EXPECT_EQ(Mechanics::CountdownText(3725), "02:05");
}

TEST_F(LauncherTest, StaysHiddenOnTheFirstLevel) {
    PlayLevel(0);
    EXPECT_FALSE(Launcher().transform().value->IsActiveInHierarchy());
    PlaceHero(PositionOf(Launcher()));
    Step(5);
    EXPECT_FALSE(Launcher().isLauncherActive());
}

TEST_F(LauncherTest, ThrowsAtOneSquadAfterTheOtherAndHandsControlBackEachTime) {
    PlayLevel(1);
    StandIn(Launcher());
    ASSERT_TRUE(Launcher().isLauncherActive());
    EXPECT_FALSE(CanSteer());
    EXPECT_EQ(LiveCamera(), CameraIndex::kLaunch);
    EXPECT_TRUE(Offers().isLaunchAnimationPlaying());
    EXPECT_NEAR(Launcher().timerReady().value, Config()._launchTimerSec, 1);

    // Falling below five marks the blast. The near squad's three warriors die together, which
    // leaves the two far enemies.
    EXPECT_NEAR(SecondsUntil([] { return Enemies().count() < 5; }), kSwing + kJump, 0.1f);
    EXPECT_EQ(Enemies().count(), 2);
    EXPECT_LT(Distance(Keg().Position(), kNearSquad), 0.01f);
    EXPECT_FALSE(Keg().IsActiveSelf());
    EXPECT_FALSE(CanSteer());
    FinishLaunch();
    EXPECT_TRUE(HasControl());
    EXPECT_FALSE(Offers().isLaunchAnimationPlaying());

    // The countdown ends under the waiting hero, before the spoon is back.
    Launcher().ReplaceTimerReady(0);
    // The second launch takes the full 2.5 seconds again, although the hero never left the zone.
    EXPECT_NEAR(SecondsUntil([] { return Enemies().empty(); }), kSwing + kJump, 0.1f);
    EXPECT_LT(Distance(Keg().Position(), kFarSquad), 0.01f);
    FinishLaunch();
    EXPECT_TRUE(HasControl());

    StepSeconds(5);
    EXPECT_TRUE(Keg().IsActiveSelf());
    EXPECT_LT(Distance(Keg().Position(), PositionOf(Launcher())), 5);
}

TEST_F(LauncherTest, ChoosesTheLastSquadNoFartherThanTheFirst) {
    PlayLevel(1);
    // The stage has only two squads. These two marks put a bare entity into the same group that
    // the loop below walks.
    GameEntity& third = game().CreateEntity();
    third.isEnemyUnitArea(true);
    third.isSquadAlive(true);
    third.AddTransform(SceneObject::Create("Third"));

    struct Case {
        std::array<float, 3> distances;
        float chosen;
    };
    // The first squad sets the limit, and the last one within it wins, even over a nearer one. In
    // {10, 4, 9} both 4 and 9 are within 10, so 9 is chosen. In {5, 10, 11} nothing else is within
    // 5, so the first stays.
    for (const Case& test : {Case{{10, 5, 11}, 5}, Case{{5, 10, 11}, 5}, Case{{10, 12, 8}, 8}, Case{{10, 4, 9}, 9}}) {
        std::size_t next = 0;
        for (const GameEntity& squad :
             All(GameMatcher::AllOf(GameMatcher::EnemyUnitArea(), GameMatcher::SquadAlive()))) {
            // Distances are handed out in group order, which is what gives "first" and "last"
            // their meaning here.
            MoveTo(squad, PositionOf(Launcher()) + Vector3::Forward() * test.distances.at(next++));
        }
        Launch();
        EXPECT_NEAR(Distance(Launcher().endPoisitionLauncher().value, PositionOf(Launcher())), test.chosen, 0.01f);
        Launcher().RemoveEndPoisitionLauncher();  // spares the enemies for the next case
        // Ends the launch at once, because a start is ignored while one is still running.
        Launcher().isEndLaunch(true);
        Step();
    }
}

TEST_F(LauncherTest, TheBlastSparesAnEnemyExactlyAtItsEdgeAndCountsHeight) {
    PlayLevel(1);
    // Collected before the moves, since an enemy pushed out to the blast's edge may no longer be
    // found near the squad's centre.
    const auto squad = EnemiesAt(kNearSquad);
    const float reach = Config()._explosionDistance;
    MoveTo(*squad[0], kNearSquad + Vector3{reach, 0, 0});
    MoveTo(*squad[1], kNearSquad + Vector3{reach - 0.1f, 0, 0});
    const auto explodeAt = [this](Vector3 point) {
        Launcher().ReplaceEndPoisitionLauncher(point);
        Launcher().isNuclearExplosion(true);
        Step();
    };

    // At this height everyone is at least the full reach away, even an enemy directly below, so
    // nobody is hurt. The same blast at ground level kills the one 0.1 inside the edge.
    explodeAt(kNearSquad.WithY(reach));
    EXPECT_GT(squad[2]->health().value, 0);
    explodeAt(kNearSquad);
    EXPECT_GT(squad[0]->health().value, 0);
    EXPECT_EQ(squad[1]->health().value, 0);
}

TEST_F(LauncherTest, IgnoresAStartDuringALaunchOrWithNoEnemy) {
    PlayLevel(1);
    Launch();
    StepSeconds(1);
    Launch();
    // One second of the first launch is gone, so 1.5 remain. A restart would take the full 2.5.
    EXPECT_NEAR(SecondsUntil([] { return Enemies().count() < 5; }), kSwing + kJump - 1, 0.1f);
    FinishLaunch();
    // Longer than a complete launch, so a second start that had merely been queued would have hit
    // the far squad by now.
    StepSeconds(3);
    EXPECT_EQ(Enemies().count(), 2);

    KillEnemies();
    Launch();
    StandIn(Launcher());
    EXPECT_FALSE(Launcher().isLauncherActive());
    EXPECT_TRUE(HasControl());
}

TEST_F(LauncherTest, ItsCountdownIsSavedAndEndsInAFreeLaunch) {
    PlayLevel(1);
    Launcher().ReplaceTimerReady(6);
    StandIn(Launcher());
    ASSERT_TRUE(StepUntil([] { return Launcher().timerReady().value == 3; }, 5));
    Step(2);
    EXPECT_FALSE(Launcher().isLauncherActive());
    EXPECT_FALSE(Offers().isRewardTNTReady());

    Quit();
    BootToMenu();
    EXPECT_EQ(Launcher().timerReady().value, 3);
    EXPECT_EQ(Launcher().transform().value->FindDescendant("Time")->Get<Label>().text, "00:03");
    Tap("StartButton");
    // The hero is not placed in the zone after the restart, so the end of the countdown raises the
    // offer instead of a launch.
    EXPECT_TRUE(StepUntil([] { return Offers().isRewardTNTReady(); }, 5));
}

TEST_F(LauncherTest, AKegInTheAirDoesNoHarmToTheNextStage) {
    PlayLevel(1);
    Launch();
    // After 0.5 seconds of swing and before the hit at 2.5, so the keg is in flight when the stage
    // changes.
    StepSeconds(1);
    ReloadStage();
    FinishLaunch();
    EXPECT_EQ(Enemies().count(), 5);
    EXPECT_TRUE(HasControl());
}

}  // namespace
