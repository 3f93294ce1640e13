/*
 * Steers the hero with the stick, or has the playtest walker do it, and checks where he ends up,
 * which way he faces and what his entity says about his motion. Distances and turns are counted in
 * frames, so the frames spent inside the finger helpers matter to the sums. Holds, walls and the
 * front line are set up directly on entities or in the scene while play is running.
 */
#include "engine/camera/camera.h"
#include "engine/content/content_library.h"
#include "engine/physics/character_controller.h"
#include "tests/game/player/player_test.h"

namespace {

class SteeringTest : public PlayerTest {
protected:
    /// Puts the finger down and pushes the stick all the way; the hero has taken one step when it returns.
    void Push(Vector2 direction) {
        FingerDown();
        FingerMove(kMiddle + direction * 100);
    }

    static void RaiseWall(Vector3 centre, Vector3 size) {
        LoadTemplate<SceneObject>("world/wall").Instantiate(centre, Quaternion::Identity()).SetLocalScale(size);
    }

    static float Yaw() { return View().Object().EulerAngles().y; }
};

TEST_F(SteeringTest, TheHeroRunsAtOnceAndStopsWithTheFinger) {
    StartPlaying();
    const Vector3 start = HeroPosition();

    Push({0, 1});
    Step(14);
    // Fifteen steps: one was taken inside Push and fourteen here.
    EXPECT_NEAR(HeroPosition().z - start.z, 15 * View().MovementSpeed() * Time::DeltaTime(), 1e-3f);
    EXPECT_FLOAT_EQ(Hero().velocityRatio().value, 1);
    EXPECT_FALSE(Hero().isStopped());
    EXPECT_EQ(Hero().stop().time, 0);

    const Vector3 end = HeroPosition();
    FingerUp();
    // Read after the frame of the release, so the stop time must be that of the first frame at
    // rest. The ten frames that follow must not renew it.
    const float restingSince = Time::Now();
    Step(10);
    EXPECT_EQ(HeroPosition(), end);
    EXPECT_TRUE(Hero().isStopped());
    EXPECT_EQ(Hero().stop().time, restingSince);
    EXPECT_EQ(Hero().velocityRatio().value, 0);
}

TEST_F(SteeringTest, HeTurnsByOneStepAFrameWhateverTheFrameRate) {
    for (const int frameRate : {60, 20}) {
        UseFrameRate(frameRate);
        // The template is amended before play starts, so that the hero made from it has this
        // speed.
        AmendHero(R"("turningSpeed": 25)");
        StartPlaying();
        Push({1, 0});
        Step(2);
        // Push turns him once and Step twice, so he stands at 3 * 25 = 75 degrees at either frame
        // rate. The next step would reach 100 but ends at the goal of 90.
        EXPECT_NEAR(Yaw(), 75, 0.1f);
        Step();
        EXPECT_NEAR(Yaw(), 90, 0.1f);
    }
}

TEST_F(SteeringTest, NeitherAReleaseNorARestingFingerTurnsHim) {
    StartPlaying();
    Push({1, 0});
    Step(10);
    FingerUp();
    EXPECT_NEAR(Yaw(), 90, 0.1f);

    // A finger that rests where it came down gives no direction, and this must not be taken as an
    // order to face 0 degrees.
    FingerDown();
    Step(10);
    EXPECT_NEAR(Yaw(), 90, 0.1f);
}

TEST_F(SteeringTest, AWalkWaitsForTheStickOnceStartIsPressed) {
    BootToMenu();
    const Vector3 goal = HeroPosition() + Vector3{1, 0, 0};
    EXPECT_THROW(std::ignore = WalkTo(goal), Playtest::CommandError);

    Tap("StartButton");
    // No frames are stepped after the tap, so the walk itself has to wait until the stick is
    // ready.
    EXPECT_TRUE(WalkTo(goal));
}

TEST_F(SteeringTest, UpOnTheStickIsAwayFromTheCameraAsItFirstStood) {
    Boot();
    // Turned before play begins. Only the 45 degrees about the vertical axis show up in the hero's
    // heading, not the tilt of 50.
    Camera::Main()->Object().SetEulerAngles({50, 45, 0});
    Step();
    AppStateEntity().transitionGame(true);
    StepSeconds(Config().screenTimeDuration + 0.1f);

    Push({0, 1});
    Step(5);
    EXPECT_NEAR(Yaw(), 45, 0.1f);
}

TEST_F(SteeringTest, ALockAFlightOrDeathTakesTheSteeringAway) {
    StartPlaying();
    // The flight is set on an entity other than the hero, and it still holds him.
    GameEntity& flier = game().CreateEntity();
    const std::function<void(bool)> holds[] = {
        [](bool isOn) { Stick().ReplaceJoystickActive(!isOn); },
        [&](bool isOn) { flier.ReplaceElytraActive(isOn); },
        [](bool isOn) { Hero().ReplaceHealth(isOn ? 0 : 1); },
    };
    // The finger stays down through all three holds, so he must move on without a new touch when
    // each one ends.
    Push({0, 1});
    for (const auto& hold : holds) {
        hold(true);
        // Gives the hold one frame to take effect before the position is noted.
        Step();
        const Vector3 held = HeroPosition();
        Step(5);
        EXPECT_EQ(HeroPosition(), held);

        hold(false);
        Step(2);
        EXPECT_GT(HeroPosition().z, held.z);
    }
}

TEST_F(SteeringTest, HeDoesNotRunOnTheSpotWhileLockedOrBehindAnAdvertisement) {
    StartPlaying();
    Push({0, 1});
    Stick().ReplaceJoystickActive(false);
    Step();
    EXPECT_EQ(Hero().velocityRatio().value, 0);
    FingerUp();
    EXPECT_FALSE(Hero().isStopped());

    // Set by hand, so the 0 below has to be written by the frame with the advertisement request.
    Hero().ReplaceVelocityRatio(1);
    contexts().adv.CreateEntity().requestAdvShowRewarded(true);
    Step();
    EXPECT_EQ(Hero().velocityRatio().value, 0);
}

TEST_F(SteeringTest, AWallStopsHimAndAWalkLeadsRoundIt) {
    StartPlaying();
    const Vector3 start = HeroPosition();
    RaiseWall(start + Vector3{0, 0, 1.5f}, {2, 1, 0.4f});

    Push({0, 1});
    StepSeconds(1);
    // The wall's centre is 1.5 ahead and it is 0.4 thick, so its near face is at 1.5 - 0.2 = 1.3.
    // He stops one radius short of that.
    EXPECT_NEAR(HeroPosition().z - start.z, 1.3f - View().Object().Get<CharacterController>().radius, 0.02f);
    FingerUp();

    const Vector3 goal = start + Vector3{0, 0, 3};
    ASSERT_TRUE(WalkTo(goal, 3));
    EXPECT_LE(Distance(HeroPosition(), goal), Playtest::Walker::kNear);
    EXPECT_TRUE(Hero().isStopped());

    Stick().ReplaceJoystickActive(false);
    // A locked stick makes the walk report failure, whereas in the menu it throws.
    EXPECT_FALSE(WalkTo(start, 3));
}

TEST_F(SteeringTest, HeIsBeyondTheFrontLineOnlyOnceHeHasCrossedIt) {
    StartPlaying();
    const float line = First(GameMatcher::FrontBorder()).frontBorderLine().value;
    // Exactly on the line still counts as not beyond it.
    PlaceHero({0, 0, line});
    Hero().ReplaceVelocity({});
    Step();
    EXPECT_FALSE(Hero().isPlayerBeyondFrontBorderLine());

    ASSERT_TRUE(WalkTo({0, 0, line + 1}));
    EXPECT_TRUE(Hero().isPlayerBeyondFrontBorderLine());
    ASSERT_TRUE(WalkTo({0, 0, line - 1}));
    EXPECT_FALSE(Hero().isPlayerBeyondFrontBorderLine());
}

}  // namespace
