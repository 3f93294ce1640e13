/*
 * Plays whole flights in the running game and checks bombs, damage, camera and control around
 * them. A test loads a level first, because the accessors look up live entities on each call, then
 * starts a flight by raising a flag on the airport or by standing the hero in its zone. From there
 * it steers by moving the cross: bombs drop where enemies stand under it and stop when it is back
 * at its start point. A flight winds down in two stages, the cross going inactive first and the
 * airport some seconds later.
 */
#include "engine/app/input.h"
#include "game/mechanics/air_strike.h"
#include "game/mechanics/flight/flight_views.h"
#include "game/player/control.h"
#include "tests/game/mechanics/mechanics_test.h"

namespace {

class FlightTest : public MechanicsTest {
protected:
    // Has to exceed all the damage dealt in one test, because losses are measured as this value
    // minus the health left, and a dead enemy would drop out of Enemies().
    static constexpr int kToughHealth = 10'000;
    // Runs from the moment the cross goes inactive until the airport does, not from the last bomb.
    static constexpr float kLandingSeconds = 3;

    static GameEntity& Cross() { return First(GameMatcher::ElytraTargetCross()); }
    static GameEntity& Flyer() { return *game().elytraPlayerEntity(); }
    static int Bombs() { return Flyer().elytraBombsCount().value; }
    static bool IsFlying() { return Airport().elytraActive().value; }
    // A projectile that is grounded but not yet removed no longer counts as falling.
    static bool IsBombFalling() {
        return !All(GameMatcher::AllOf(GameMatcher::ElytraProjectile()).NoneOf(GameMatcher::ElytraProjectileGrounded()))
                    .empty();
    }

    void RequestFlight() {
        Airport().isElytraNeedToActivate(true);
        Step(2);
    }
    /// Starts a flight over enemies that outlive it, and waits until the flyer circles the cross.
    void TakeOff() {
        for (GameEntity& enemy : Enemies()) enemy.ReplaceHealth(kToughHealth);
        RequestFlight();
        StepSeconds(5);
    }
    // Returns at the release, with the bomb still in the air. The count is read before the cross
    // moves, so that a drop in the very first step is noticed. A failed assertion leaves only this
    // helper, and the test body goes on.
    void DropBombAt(Vector3 point) {
        const int before = Bombs();
        MoveTo(Cross(), point);
        ASSERT_TRUE(StepUntil([before] { return Bombs() < before; }, 5));
    }
    // The extra step after grounding gives the game a turn to react to the impact before the
    // caller looks.
    void AwaitImpact() {
        ASSERT_TRUE(StepUntil([] { return !IsBombFalling(); }, 5));
        Step();
    }
    void AwaitLanding() {
        ASSERT_TRUE(StepUntil([] { return !IsFlying(); }, 30));
    }
};

TEST_F(FlightTest, TheAirportStaysHiddenBelowItsLevel) {
    PlayLevel(1);
    EXPECT_FALSE(Airport().transform().value->IsActiveInHierarchy());
    EXPECT_FALSE(Airport().hasBounds());
}

TEST_F(FlightTest, TwoFlightsEachRunFromTheZoneToTheLastBombAndBack) {
    PlayLevel(2);
    const int load = Bombs();
    const Vector3 restPoint = PositionOf(Flyer());
    for (GameEntity& enemy : Enemies()) enemy.ReplaceHealth(kToughHealth);

    for (int flight = 1; flight <= 2; ++flight) {
        // The first flight leaves the timer recharging, so without this reset the second round
        // would not start from the zone.
        Airport().ReplaceTimerReady(0);
        Step(2);
        StandIn(Airport());
        ASSERT_TRUE(IsFlying());
        EXPECT_FALSE(IsHeroShown());
        EXPECT_TRUE(CanSteer());
        EXPECT_EQ(LiveCamera(), CameraIndex::kFlight);
        EXPECT_TRUE(Offers().isElitraAnimationPlaying());
        EXPECT_LT(Distance(PositionOf(Flyer()), restPoint), 0.5f);

        // No bomb may fall here, which is also why other tests send the cross to its start point
        // to stop the bombing.
        StepSeconds(5);
        EXPECT_EQ(Bombs(), load) << "nobody is under the resting cross";
        MoveTo(Cross(), kNearSquad);
        ASSERT_TRUE(StepUntil([] { return Bombs() == 0; }, 30));
        EXPECT_LT(Distance(PositionOf(Flyer()).WithY(0), kNearSquad), 8);
        ASSERT_TRUE(StepUntil([] { return !Cross().elytraActive().value; }, 5));
        EXPECT_EQ(PositionOf(Cross()), Cross().startPoint().value);
        // Timed from the step in which the cross went inactive, so the wait above must come
        // directly before it.
        EXPECT_NEAR(SecondsUntil([] { return !IsFlying(); }), kLandingSeconds, 0.1f);

        EXPECT_TRUE(HasControl());
        EXPECT_FALSE(Offers().isElitraAnimationPlaying());
        EXPECT_FALSE(Flyer().transform().value->IsActiveSelf());
        EXPECT_EQ(PositionOf(Hero()), Airport().elytraPlayerWaitingPoint().value->Position());
        EXPECT_NEAR(Airport().timerReady().value, Config().elytraTimerSec, 1);
        // Health is not restored between rounds, so losses add up. With a load of 3 and a damage
        // of 10, say, the first round expects 30 and the second 60. Only warriors stand here, so
        // the ogre's separate damage value plays no part.
        for (const auto& enemy : EnemiesAt(kNearSquad)) {
            EXPECT_EQ(kToughHealth - enemy->health().value, flight * load * Flyer().damage().value);
        }
    }
}

TEST_F(FlightTest, TheStickMovesTheCrossAndNotTheHeroAndNeverIntoTheBase) {
    PlayLevel(2);
    RequestFlight();
    const Vector3 parked = PositionOf(Hero());
    const Vector3 start = PositionOf(Cross());
    InputState& input = Service<InputState>();
    // The press gets a step of its own, so the later move is read as a drag of 100 to the right.
    // Half a second at full speed then covers half of movementSpeed.
    input.FingerDown({270, 400});
    Step();
    input.FingerMove({370, 400});
    StepSeconds(0.5f);
    EXPECT_NEAR(PositionOf(Cross()).x - start.x, Cross().movementSpeed().value / 2, 0.5f);
    EXPECT_EQ(PositionOf(Hero()), parked);

    // The finger stays down during the lock, so it is the lock and not a release that stops the
    // cross.
    Control::LockJoystick(game());
    const Vector3 held = PositionOf(Cross());
    Step(10);
    EXPECT_EQ(PositionOf(Cross()), held);

    Control::ReleaseJoystick(game());
    // Now 300 below the press point, the finger pulls the cross towards the base for three
    // seconds. It has to pass its start yet stop short of z = 0.
    input.FingerMove({300, 100});
    StepSeconds(3);
    EXPECT_LT(PositionOf(Cross()).z, start.z);
    EXPECT_GT(PositionOf(Cross()).z, 0);
}

TEST_F(FlightTest, ABombHitsTheLatestListAndAnOgreHarder) {
    PlayLevel(2);
    TakeOff();
    const auto near = EnemiesAt(kNearSquad);
    const auto far = EnemiesAt(kFarSquad);
    DropBombAt(kNearSquad);

    // Changes the flight while the first bomb is in the air: the target list is emptied, then
    // filled with the far squad once the bomb is at ground height. Damage must follow the list as
    // it stands at impact, so the near squad under the bomb stays unhurt.
    Flyer().ReplaceElytraBombsCount(5);
    Flyer().ReplaceElytraAttackTimeCounter(10);
    Flyer().ReplaceElytraAttackTargetsList({});
    Step();
    ASSERT_TRUE(StepUntil([] { return PositionOf(First(GameMatcher::ElytraProjectile())).y <= 0; }, 2));
    Flyer().ReplaceElytraAttackTargetsList({far[0]->hashCode().value, far[1]->hashCode().value});
    Step(2);

    EXPECT_EQ(near[0]->health().value, kToughHealth);
    for (const auto& enemy : far) {
        EXPECT_EQ(kToughHealth - enemy->health().value,
                  enemy->isEnderman() ? Flyer().damageToEnderMan().value : Flyer().damage().value);
    }
}

TEST_F(FlightTest, TheArmSwingsOneWayThenTheOtherAndEasesBack) {
    PlayLevel(2);
    TakeOff();
    const SceneObject& shoulder = *Flyer().transform().value->FindDescendant("Shoulder");
    // The sign folds both swings into one check: a rotation of -0.3 on the second throw gives -0.3
    // * -1 = 0.3, which passes, while a second swing to the same side would fail.
    for (const float side : {1.0f, -1.0f}) {
        DropBombAt(kNearSquad);
        MoveTo(Cross(), Cross().startPoint().value);
        Step();
        EXPECT_GT(shoulder.LocalRotation().x * side, 0.1f);
        StepSeconds(1);
        EXPECT_NEAR(shoulder.LocalRotation().x, 0, 0.001f);
    }
}

TEST_F(FlightTest, BombsAndBlastsLeaveNothingBehindEvenIfOneNeverLands) {
    PlayLevel(2);
    TakeOff();
    // Counted with the flight already under way, so that only what bombs and blasts add can make
    // the final count differ.
    const int objects = Service<Scene>().ObjectCount();
    DropBombAt(kNearSquad);
    MoveTo(Cross(), Cross().startPoint().value);
    AwaitImpact();

    GameEntity& dud = game().CreateEntity();
    Flyer().elytraProjectileView().value.Instantiate({0, 6, 0}, {}).Init(dud);
    // Points upwards from a height of 6, so this projectile never reaches the ground and has to be
    // removed by something other than an impact.
    dud.AddElytraProjectileMovementDirection({0, 5, 5});
    StepSeconds(4.5f);
    EXPECT_TRUE(All(GameMatcher::ElytraProjectile()).empty());
    EXPECT_EQ(Service<Scene>().ObjectCount(), objects);
}

TEST_F(FlightTest, TheLastBombKillingTheLastEnemyLandsTheFlightOnce) {
    PlayLevel(2);
    TakeOff();
    // Whether the enemy falls while the cross goes home or during the landing.
    for (const float delay : {0.3f, 2.0f}) {
        Flyer().ReplaceElytraBombsCount(1);
        DropBombAt(kNearSquad);
        StepSeconds(delay);
        // Raises the end-of-flight flag without killing anyone, because the next flight needs
        // living enemies. The limit below counts from the bomb's release: 4.7 seconds remain after
        // the short delay and 3 after the long one.
        CurrentGame().isElytraNeedToDeactivate(true);
        ASSERT_TRUE(StepUntil([] { return !IsFlying(); }, 5 - delay));

        // A second landing would end the next flight.
        RequestFlight();
        StepSeconds(5);
        ASSERT_TRUE(IsFlying());
        EXPECT_LT(Distance(PositionOf(Flyer()).WithY(0), PositionOf(Cross())), 8);
    }
    KillEnemies();
    AwaitLanding();
    EXPECT_TRUE(HasControl());
}

TEST_F(FlightTest, AFlightThatCannotStartDuringALaunchStaysCharged) {
    PlayLevel(2);
    Airport().ReplaceTimerReady(1);
    StandIn(Airport());
    First(GameMatcher::Launcher()).isStartLaunch(true);
    StepSeconds(1.5f);
    Offers().isClickOnElitraReward(true);
    Step(3);
    // Guards the checks below: had the launch already ended, they would no longer show that it
    // blocks the flight.
    ASSERT_TRUE(Mechanics::IsLaunchRunning(game()));
    EXPECT_FALSE(IsFlying());
    EXPECT_EQ(Airport().timerReady().value, 0);
}

TEST_F(FlightTest, IgnoresAStartDuringAFlightOrWithNoEnemy) {
    PlayLevel(2);
    TakeOff();
    // Two differs from a full load, so a restart that refilled the bombs would show.
    Flyer().ReplaceElytraBombsCount(2);
    RequestFlight();
    First(GameMatcher::Launcher()).isStartLaunch(true);
    Step();
    EXPECT_EQ(Bombs(), 2);
    EXPECT_GT(PositionOf(Flyer()).z, 0);
    EXPECT_EQ(LiveCamera(), CameraIndex::kFlight);

    KillEnemies();
    AwaitLanding();
    RequestFlight();
    EXPECT_FALSE(IsFlying());
    EXPECT_TRUE(HasControl());
}

TEST_F(FlightTest, TheCountdownIsSavedAndStartsAFlightForAHeroWhoWaits) {
    PlayLevel(2);
    Airport().ReplaceTimerReady(5);
    ASSERT_TRUE(StepUntil([] { return Airport().timerReady().value == 3; }, 5));
    // Moves a little past the change to 3, so the save happens within a second rather than on its
    // edge. The reloaded timer still reads 3, and the flight follows 1.8 to 3.2 seconds after the
    // hero takes his place.
    Step(2);

    Quit();
    BootToMenu();
    EXPECT_EQ(Airport().timerReady().value, 3);
    Tap("StartButton");
    StandIn(Airport());
    EXPECT_NEAR(SecondsUntil(IsFlying), 2.5f, 0.7f);
}

TEST_F(FlightTest, AStageChangeDuringTheTakeOffEndsTheFlight) {
    PlayLevel(2);
    RequestFlight();
    // Leaves the bomb falling on purpose, so the stage changes while a projectile view still
    // exists.
    DropBombAt(kNearSquad);
    ReloadStage();
    EXPECT_TRUE(FindObjectsOfType<ElytraProjectileView>().empty());
    AwaitLanding();
    EXPECT_TRUE(HasControl());
}

}  // namespace
