#include "engine/camera/camera.h"

#include "engine/app/service.h"
#include "engine/camera/impulse_source.h"
#include "engine/camera/virtual_camera.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

class CameraTest : public EngineTest {
protected:
    static VirtualCamera& SpawnVirtual(std::string_view json) { return Spawn(json).Get<VirtualCamera>(); }
    Vector3 Eye() const { return camera.Object().Position(); }

    Camera& camera =
        Spawn(R"({"position": [3, 20, -17], "rotation": [50, 20, 0], "scale": 2, "behaviours": {"Camera": {}}})")
            .Get<Camera>();
};

TEST_F(CameraTest, ConversionsMatricesAndRaysAgree) {
    const SceneObject& eye = camera.Object();
    EXPECT_THAT(camera.WorldToScreenPoint(Eye() + eye.Forward() * 10), IsNear({270, 480, 10}));

    const Vector3 point = Eye() + eye.Forward() * 25 + eye.Right() * 2 + eye.Up() * 4;
    const Vector3 screen = camera.WorldToScreenPoint(point);
    EXPECT_GT(screen.x, 270);
    EXPECT_GT(screen.y, 480);
    EXPECT_THAT(camera.ScreenToWorldPoint(screen), IsNear(point));

    const glm::vec4 clip = camera.ViewProjectionMatrix() * glm::vec4(ToGlm(point), 1);
    EXPECT_THAT((Vector3{clip.x / clip.w / 2 + 0.5f, clip.y / clip.w / 2 + 0.5f, clip.w}),
                IsNear(camera.WorldToViewportPoint(point)));

    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    EXPECT_THAT(ray.GetPoint(Distance(ray.origin, point)), IsNear(point));
}

TEST_F(CameraTest, FrustumPlanesRunLeftRightBottomTopNearFarAndFaceInwards) {
    const std::array<Vector3, 6> onPlane = {{{0, 0.3f, 20},
                                             {1, 0.3f, 20},
                                             {0.3f, 0, 20},
                                             {0.3f, 1, 20},
                                             {0.3f, 0.3f, camera.nearClip},
                                             {0.3f, 0.3f, camera.farClip}}};
    const std::array<Plane, 6> planes = camera.FrustumPlanes();
    for (std::size_t side = 0; side < planes.size(); ++side) {
        EXPECT_NEAR(planes[side].DistanceTo(camera.ViewportToWorldPoint(onPlane[side])), 0, 1e-3f) << side;
        EXPECT_GT(planes[side].DistanceTo(camera.ViewportToWorldPoint({0.5f, 0.5f, 20})), 0) << side;
    }
}

TEST_F(CameraTest, EveryWindowShapeShowsWhatTheReferenceShapeShows) {
    const Vector3 corner = camera.ViewportToWorldPoint({1, 1, 30});

    Service<Screen>() = {540, 1260};
    EXPECT_THAT(camera.WorldToScreenPoint(corner), IsNear({540, 630 + 480, 30}, 0.01f));

    Service<Screen>() = {1280, 720};
    EXPECT_THAT(camera.WorldToScreenPoint(corner), IsNear({640 + 202.5f, 720, 30}, 0.01f));
}

TEST_F(CameraTest, BlendsToTheHighestPriorityAndEndsExactlyOnItInSpiteOfAShake) {
    VirtualCamera& first =
        SpawnVirtual(R"({"position": [0, 10, 0], "behaviours": {"VirtualCamera": {"priority": 1}}})");
    VirtualCamera& second = SpawnVirtual(R"({"position": [40, 10, 0], "rotation": 90,
        "behaviours": {"VirtualCamera": {"blendTime": 1, "fieldOfView": 50}, "ImpulseSource": {"duration": 0.4}}})");
    Step();
    EXPECT_EQ(Eye(), first.Object().Position()) << "the first camera is cut to";

    second.priority = 1;
    Step(5);
    EXPECT_EQ(Eye(), first.Object().Position()) << "a tie changes nothing";

    first.priority = 0;
    Step(30);
    EXPECT_THAT(Eye(), IsNear({20, 10, 0}, 0.01f));
    EXPECT_NEAR(camera.fieldOfView, 40, 0.01f);

    second.Object().Get<ImpulseSource>().GenerateImpulse({0, 0, 1});
    Step();
    EXPECT_GT(Eye().z, 0.1f);

    Step(30);
    EXPECT_EQ(Eye(), second.Object().Position());
    EXPECT_NEAR(camera.Object().EulerAngles().y, 90, 1e-3f);
}

TEST_F(CameraTest, AnInterruptedBlendTurnsRoundWithoutAJump) {
    VirtualCamera& home = SpawnVirtual(R"({"behaviours": {"VirtualCamera": {}}})");
    VirtualCamera& away = SpawnVirtual(R"({"position": [40, 0, 0], "behaviours": {"VirtualCamera": {}}})");
    Step();
    away.priority = 1;
    Step(30);
    home.priority = 2;
    Step();
    EXPECT_NEAR(Eye().x, 20, 0.1f);
    StepSeconds(1);
    EXPECT_EQ(Eye(), Vector3{});
}

TEST_F(CameraTest, FollowsWithALagThatNeverTurnsItAndHoldsItsPoseWhenTheTargetGoes) {
    SceneObject& hero = Spawn(R"({"position": [5, 0, 5]})");
    VirtualCamera& follower =
        SpawnVirtual(R"({"behaviours": {"VirtualCamera": {"followOffset": [0, 10, -10], "damping": 0.2}}})");
    Step();
    follower.follow = follower.lookAt = hero;
    Step();
    EXPECT_THAT(Eye(), IsNear({5, 10, -5})) << "a first target is taken at once";

    hero.SetPosition({15, 0, 5});
    Step(12);
    EXPECT_NEAR(Eye().x, 5 + 6.32f, 0.01f);
    EXPECT_THAT(camera.Object().Forward(), IsNear(Vector3{0, -1, 1}.Normalized()));

    hero.Destroy();
    Step();
    const Vector3 held = Eye();
    Step(30);
    EXPECT_EQ(Eye(), held);
}

}  // namespace
}  // namespace Engine
