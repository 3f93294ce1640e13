/*
 * Checks which virtual camera is live and how the trip back to the base runs after a capture.
 * Cameras are chosen through request entities, which take effect when a frame runs. A return goes
 * through flags on the rig and on the game: it travels, arrives, loads the next stage and hands
 * camera and joystick back to the hero. BeginReturn starts that course and StepToArrival follows
 * it as far as the arrival; what comes later is timed from there.
 */
#include "engine/camera/camera.h"

#include "game/player/camera/camera_index.h"
#include "game/player/hero/player_start_point.h"
#include "tests/game/player/player_test.h"

namespace {

class CameraRigTest : public PlayerTest {
protected:
    static void Request(int index) { game().CreateEntity().AddRequestSetVirtualCameraLive(index); }
    static GameEntity& Rig() { return First(GameMatcher::GameCamera()); }

    static bool IsInView(Vector3 point) {
        // Viewport coordinates run from 0 to 1 across the picture, so a point on the very edge
        // counts as out of view.
        const Vector3 seen = Camera::Main()->WorldToViewportPoint(point);
        return seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1;
    }

    /// Does what the capture of a flag does, with the hero far from the start.
    void BeginReturn() {
        PlaceHero({0, 0, -2});
        // Lets the camera settle on the hero's new place, so the return has a real distance to
        // cover. The changes below all fall between two frames, and the caller runs the next one.
        StepSeconds(1);
        Stick().ReplaceJoystickActive(false);
        Rig().isReturnToBase(true);
        CurrentGame().isNextStageState(true);
        Request(CameraIndex::kBase);
    }

    [[nodiscard]] bool StepToArrival() {
        // The rig drops the flag on arrival. The stage is still the old one at that point.
        return StepUntil([] { return !Rig().isReturnToBase(); }, 5);
    }
};

TEST_F(CameraRigTest, TheCameraGlidesAfterTheHeroWithoutTurning) {
    StartPlaying();
    const SceneObject& camera = Camera::Main()->Object();
    const Vector3 offset = camera.Position() - HeroPosition();
    const Quaternion rotation = camera.Rotation();

    PlaceHero(HeroPosition() + Vector3{4, 0, 0});
    Step();
    // The hero jumped 4 units. More than 2 still missing after one frame shows a glide and not a
    // jump.
    EXPECT_GT(Distance(camera.Position(), HeroPosition() + offset), 2);
    StepSeconds(2);
    EXPECT_LT(Distance(camera.Position(), HeroPosition() + offset), 0.01f);
    EXPECT_LT(Angle(camera.Rotation(), rotation), 0.1f);
    EXPECT_TRUE(IsInView(HeroPosition()));
}

TEST_F(CameraRigTest, TheLastRequestOfAFrameWinsUnlessAnUnknownCameraCameBeforeIt) {
    StartPlaying();
    ASSERT_EQ(All(GameMatcher::VirtualCamera()).count(), 12);
    Request(CameraIndex::kFlight);
    Request(CameraIndex::kLaunch);
    Step();
    EXPECT_EQ(LiveCamera(), CameraIndex::kLaunch);

    // Twelve cameras are numbered from 0, so 12 is the first number without one. It also voids the
    // valid request that follows in the same frame, and the camera stays as it was.
    Request(12);
    Request(CameraIndex::kHero);
    Step();
    EXPECT_EQ(LiveCamera(), CameraIndex::kLaunch);
}

TEST_F(CameraRigTest, TheReturnToTheBaseLoadsAStageHalfASecondBeforeItHandsBack) {
    AmendContent("Configs/values/game", R"({"timeDeactivateAllBuldings": 2})");
    StartPlaying();
    // The reference turns false when the object is destroyed, which is how the tests notice a
    // change of stage.
    const Ref<SceneObject> oldStage = First(GameMatcher::Level()).transform().value;
    GameEntity& flag = game().CreateEntity();
    flag.isCapturedWinFlag(true);

    BeginReturn();
    ASSERT_TRUE(StepToArrival());
    // On arrival the whole base must be visible, so each building that stands in the scene is
    // checked.
    for (const GameEntity& building : All(GameMatcher::AllOf(GameMatcher::Build(), GameMatcher::Transform()))) {
        EXPECT_TRUE(IsInView(building.transform().value->Position())) << building.transform().value->Path();
    }
    // With the time set to 2 seconds, the load is due 1.5 after the arrival: the old stage stands
    // at 1.45 and is gone at 1.6. Control returns at 2, between the checks at 1.95 and 2.05.
    StepSeconds(1.45f);
    EXPECT_TRUE(oldStage);

    StepSeconds(0.15f);
    EXPECT_FALSE(oldStage);
    EXPECT_EQ(HeroPosition(), PlayerStartPoint::Position());
    const Ref<SceneObject> newStage = First(GameMatcher::Level()).transform().value;
    StepSeconds(0.35f);
    EXPECT_EQ(LiveCamera(), CameraIndex::kBase);
    EXPECT_FALSE(Stick().joystickActive().value);

    StepSeconds(0.1f);
    EXPECT_EQ(LiveCamera(), CameraIndex::kHero);
    EXPECT_TRUE(Stick().joystickActive().value);
    EXPECT_FALSE(CurrentGame().isNextStageState());
    EXPECT_FALSE(flag.isCapturedWinFlag());
    // Handing back must not load a stage a second time.
    EXPECT_TRUE(newStage);
}

TEST_F(CameraRigTest, NothingElseTakesTheCameraDuringTheReturn) {
    StartPlaying();
    for (int stage = 0; stage < 2; ++stage) {
        const Ref<SceneObject> oldStage = First(GameMatcher::Level()).transform().value;
        BeginReturn();
        Step(10);
        // Requests for other cameras are made while the return is under way. It must still arrive,
        // change the stage and end on the hero, and the second pass repeats this from the state
        // the first one left.
        Request(CameraIndex::kDungeon);
        Step(10);
        Request(CameraIndex::kHero);
        ASSERT_TRUE(StepToArrival());

        StepSeconds(Config().timeDeactivateAllBuldings + 0.1f);
        EXPECT_FALSE(oldStage);
        EXPECT_EQ(LiveCamera(), CameraIndex::kHero);
    }
}

TEST_F(CameraRigTest, StoppingPlayCancelsAReturnThatHasArrived) {
    StartPlaying();
    const Ref<SceneObject> stage = First(GameMatcher::Level()).transform().value;
    BeginReturn();
    ASSERT_TRUE(StepToArrival());

    CurrentGame().isGameStarted(false);
    // One frame with the game stopped is needed for the stop to be noticed. Although play resumes
    // right after it, the pending load and the handover don't happen.
    Step();
    CurrentGame().isGameStarted(true);
    StepSeconds(Config().timeDeactivateAllBuldings + 0.1f);
    EXPECT_TRUE(stage);
    EXPECT_EQ(LiveCamera(), CameraIndex::kBase);
}

}  // namespace
