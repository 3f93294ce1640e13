/*
 * Checks the camera's geometry and the virtual cameras that steer it. The geometry tests take one
 * tilted camera, convert points between world, viewport and screen, and hold each answer against
 * another way to the same result. The steering tests spawn virtual cameras, step at 60 frames a
 * second and read the position of the real camera, which follows the one with the highest
 * priority.
 */
#include "engine/camera/camera.h"

#include "engine/app/service.h"
#include "engine/camera/impulse_source.h"
#include "engine/camera/screen_projection.h"
#include "engine/camera/virtual_camera.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

class CameraTest : public EngineTest {
protected:
    static VirtualCamera& SpawnVirtual(std::string_view json) { return Spawn(json).Get<VirtualCamera>(); }
    Vector3 Eye() const { return camera.Object().Position(); }

    // The turned pose keeps mistakes in an axis from cancelling out, and the scale of 2 must not
    // enter the results: a point 10 units ahead still has a depth of 10.
    Camera& camera =
        Spawn(R"({"position": [3, 20, -17], "rotation": [50, 20, 0], "scale": 2, "behaviours": {"Camera": {}}})")
            .Get<Camera>();
};

TEST_F(CameraTest, ConversionsMatricesAndRaysAgree) {
    const SceneObject& eye = camera.Object();
    // A point straight ahead falls on the middle of the 540x960 screen, with its distance along
    // the view as z.
    EXPECT_THAT(camera.WorldToScreenPoint(Eye() + eye.Forward() * 10), IsNear({270, 480, 10}));

    const Vector3 point = Eye() + eye.Forward() * 25 + eye.Right() * 2 + eye.Up() * 4;
    const Vector3 screen = camera.WorldToScreenPoint(point);
    EXPECT_GT(screen.x, 270);
    EXPECT_GT(screen.y, 480);
    EXPECT_THAT(camera.ScreenToWorldPoint(screen), IsNear(point));

    // Dividing by w gives -1 to 1 across the view, which halving and adding 0.5 turns into the
    // viewport's 0 to 1. The w itself is the depth.
    const glm::vec4 clip = camera.ViewProjectionMatrix() * glm::vec4(ToGlm(point), 1);
    EXPECT_THAT((Vector3{clip.x / clip.w / 2 + 0.5f, clip.y / clip.w / 2 + 0.5f, clip.w}),
                IsNear(camera.WorldToViewportPoint(point)));

    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    // Measured from the ray's own origin, so the check holds wherever along the line the ray
    // starts.
    EXPECT_THAT(ray.GetPoint(Distance(ray.origin, point)), IsNear(point));
}

TEST_F(CameraTest, FrustumPlanesRunLeftRightBottomTopNearFarAndFaceInwards) {
    // Viewport points with their depth as z, one for each plane in the order of the result. The
    // 0.3 keeps a point off the planes that it does not belong to, so two planes in each other's
    // place would show.
    const std::array<Vector3, 6> onPlane = {{{0, 0.3f, 20},
                                             {1, 0.3f, 20},
                                             {0.3f, 0, 20},
                                             {0.3f, 1, 20},
                                             {0.3f, 0.3f, camera.nearClip},
                                             {0.3f, 0.3f, camera.farClip}}};
    const std::array<Plane, 6> planes = camera.FrustumPlanes();
    for (std::size_t side = 0; side < planes.size(); ++side) {
        EXPECT_NEAR(planes[side].DistanceTo(camera.ViewportToWorldPoint(onPlane[side])), 0, 1e-3f) << side;
        // The middle of the view lies inside all six planes, so a positive distance means that the
        // plane faces inwards.
        EXPECT_GT(planes[side].DistanceTo(camera.ViewportToWorldPoint({0.5f, 0.5f, 20})), 0) << side;
    }
}

TEST_F(CameraTest, EveryWindowShapeShowsWhatTheReferenceShapeShows) {
    // Taken at the reference shape of 540x960, this world point must stay in sight at the other
    // shapes.
    const Vector3 corner = camera.ViewportToWorldPoint({1, 1, 30});

    // A taller window keeps the width and shows more above and below: the corner stays 480 above
    // the middle, which is now at 630.
    Service<Screen>() = {540, 1260};
    EXPECT_THAT(camera.WorldToScreenPoint(corner), IsNear({540, 630 + 480, 30}, 0.01f));

    // A wider window fits the height: 720 / 960 = 0.75, so the corner lies 270 * 0.75 = 202.5
    // right of the middle at 640.
    Service<Screen>() = {1280, 720};
    EXPECT_THAT(camera.WorldToScreenPoint(corner), IsNear({640 + 202.5f, 720, 30}, 0.01f));
}

TEST_F(CameraTest, AProjectedBoxIsTheRectangleAroundItsCornersThatLieInFront) {
    // Seen whole, at a phone's shapes and a landscape window's; reaching behind the eye, where only its corners in
    // front count; wholly behind.
    struct Case {
        Screen screen;
        Bounds box;
        /// How many of its corners lie in front of the eye: at least and at most.
        int fewest;
        int most;
    };
    const Vector3 ahead = Eye() + camera.Object().Forward() * 20;
    // The fifth box is 6 units wide and its middle is half a unit from the eye, so the eye is
    // inside it and its corners lie on both sides.
    const std::array cases{
        Case{{540, 960}, Bounds::FromSize(ahead + Vector3{1, 0, 2}, {3, 2, 4}), 8, 8},
        Case{{540, 1260}, Bounds::FromSize(ahead + Vector3{-2, 1, 0}, {1, 5, 1}), 8, 8},
        Case{{390, 844}, Bounds::FromSize(ahead + Vector3{3, -2, 1}, {2, 0.2f, 2}), 8, 8},
        Case{{1280, 720}, Bounds::FromSize(ahead + Vector3{-6, 0, -3}, {4, 1, 2}), 8, 8},
        Case{{540, 960}, Bounds::FromSize(Eye() + camera.Object().Right() * 0.5f, Vector3::One() * 6), 1, 7},
        Case{{540, 960}, Bounds::FromSize(Eye() - camera.Object().Forward() * 10, Vector3::One() * 2), 0, 0},
    };
    for (const Case& test : cases) {
        Service<Screen>() = test.screen;
        // Starts beyond any screen position, so the first corner in front replaces both bounds.
        Vector2 low{1e9f, 1e9f};
        Vector2 high{-1e9f, -1e9f};
        int inFront = 0;
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the number choose the signs: corner 5, binary 101, gives (1, -1,
            // 1).
            const Vector3 share{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
            const Vector3 seen = camera.WorldToScreenPoint(test.box.center + Scale(test.box.extents, share));
            // A point behind the eye would project to a mirrored place and spoil the rectangle.
            if (seen.z <= 0) continue;
            ++inFront;
            low = {std::min(low.x, seen.x), std::min(low.y, seen.y)};
            high = {std::max(high.x, seen.x), std::max(high.y, seen.y)};
        }
        // Makes sure that the case is the one it is meant to be, before its rectangle is judged.
        ASSERT_GE(inFront, test.fewest);
        ASSERT_LE(inFront, test.most);
        const Rect rect = ScreenProjection(camera).Of(test.box);
        if (inFront == 0) {
            EXPECT_EQ(rect, Rect{});
            continue;
        }
        // One percent of the width, and never under 0.01 pixels: corners close to the eye land far
        // off the screen, where rounding weighs more.
        const float tolerance = 0.01f * std::max(1.0f, high.x - low.x);
        EXPECT_NEAR(rect.x, low.x, tolerance);
        EXPECT_NEAR(rect.y, low.y, tolerance);
        EXPECT_NEAR(rect.Max().x, high.x, tolerance);
        EXPECT_NEAR(rect.Max().y, high.y, tolerance);
    }

    // A figure seen from two points runs from its foot to its head, as wide as the box around it and within it.
    Service<Screen>() = {540, 960};
    const Vector3 foot = ahead + Vector3{2, -1, 3};
    const Rect figure = ScreenProjection(camera).OfFigure(foot, 0.5f, 2);
    const Rect box =
        ScreenProjection(camera).Of(Bounds::FromCorners(foot - Vector3{0.5f, 0, 0.5f}, foot + Vector3{0.5f, 2, 0.5f}));
    for (const Vector3 end : {foot, foot + Vector3{0, 2, 0}}) {
        const Vector3 seen = camera.WorldToScreenPoint(end);
        // Grown by 0.05 on each side, since both ends may lie right on the edge.
        EXPECT_TRUE(Rect::Around(figure.Center(), figure.Size() + Vector2{0.1f, 0.1f}).Contains({seen.x, seen.y}))
            << seen.x << ", " << seen.y;
    }
    // Being inside the box is not enough, as a thin line would be too; the figure must also fill a
    // good part of its width.
    EXPECT_GT(figure.width, box.width * 0.6f);
    EXPECT_TRUE(figure.x >= box.x && figure.y >= box.y && figure.Max().x <= box.Max().x &&
                figure.Max().y <= box.Max().y);
    EXPECT_EQ(ScreenProjection(camera).OfFigure(Eye() - camera.Object().Forward() * 5, 0.5f, 2), Rect{});
}

TEST_F(CameraTest, BlendsToTheHighestPriorityAndEndsExactlyOnItInSpiteOfAShake) {
    VirtualCamera& first =
        SpawnVirtual(R"({"position": [0, 10, 0], "behaviours": {"VirtualCamera": {"priority": 1}}})");
    // Its blend lasts 60 frames, and its impulse 24, so the shake can begin and die away within
    // the blend.
    VirtualCamera& second = SpawnVirtual(R"({"position": [40, 10, 0], "rotation": 90,
        "behaviours": {"VirtualCamera": {"blendTime": 1, "fieldOfView": 50}, "ImpulseSource": {"duration": 0.4}}})");
    Step();
    EXPECT_EQ(Eye(), first.Object().Position()) << "the first camera is cut to";

    second.priority = 1;
    Step(5);
    EXPECT_EQ(Eye(), first.Object().Position()) << "a tie changes nothing";

    first.priority = 0;
    // Half of the blend: x is midway between 0 and 40, and the field of view of 40 midway between
    // 30 and 50.
    Step(30);
    EXPECT_THAT(Eye(), IsNear({20, 10, 0}, 0.01f));
    EXPECT_NEAR(camera.fieldOfView, 40, 0.01f);

    second.Object().Get<ImpulseSource>().GenerateImpulse({0, 0, 1});
    Step();
    // Both cameras stand at z 0, so only the shake can have moved the eye along z.
    EXPECT_GT(Eye().z, 0.1f);

    // 61 frames after the change both the blend and the shake are over, so the pose is compared
    // exactly and no rest of either may remain.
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
    // The way back starts from where the eye is, halfway at 20; starting from the pose of the
    // camera that it leaves would jump to 40.
    EXPECT_NEAR(Eye().x, 20, 0.1f);
    StepSeconds(1);
    EXPECT_EQ(Eye(), Vector3{});
}

TEST_F(CameraTest, FollowsWithALagThatNeverTurnsItAndHoldsItsPoseWhenTheTargetGoes) {
    SceneObject& hero = Spawn(R"({"position": [5, 0, 5]})");
    VirtualCamera& follower =
        SpawnVirtual(R"({"behaviours": {"VirtualCamera": {"followOffset": [0, 10, -10], "damping": 0.2}}})");
    Step();
    // Set after a first step, so the target arrives while the camera is already live, and the eye
    // must still go to it without a lag.
    follower.follow = follower.lookAt = hero;
    Step();
    EXPECT_THAT(Eye(), IsNear({5, 10, -5})) << "a first target is taken at once";

    hero.SetPosition({15, 0, 5});
    Step(12);
    // 12 frames are 0.2 s, as long as the damping, so the eye has covered 1 - 1/e of the 10 units,
    // or 6.32.
    EXPECT_NEAR(Eye().x, 5 + 6.32f, 0.01f);
    // The direction comes from the offset and not from the hero's place, which is still 3.68 units
    // to the side; aiming at it would turn the view during the lag.
    EXPECT_THAT(camera.Object().Forward(), IsNear(Vector3{0, -1, 1}.Normalized()));

    hero.Destroy();
    Step();
    // Taken one step after the target has gone, so that any later drift shows.
    const Vector3 held = Eye();
    Step(30);
    EXPECT_EQ(Eye(), held);
}

}  // namespace
}  // namespace Engine
