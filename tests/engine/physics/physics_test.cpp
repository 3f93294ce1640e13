/*
 * Places boxes in a scene and checks what rays, spheres and a walking character make of them. The
 * first tests ask Physics directly, while the later ones push a hero of radius 0.5 through its
 * CharacterController and look at where it ends up. Expected positions follow from the faces of
 * the boxes, moved out by that radius.
 */
#include "engine/physics/physics.h"

#include "engine/physics/character_controller.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;

// The size goes into the object's scale, so tests give the full width of a box, not half of it.
BoxCollider& AddBox(Vector3 position, Vector3 size, float yaw = 0, int layer = Layers::kObstacle) {
    SceneObject& object = SceneObject::Create("Box");
    object.SetLayer(layer);
    object.SetLocalPose({position, Quaternion::Euler(0, yaw, 0), size});
    return object.Add<BoxCollider>();
}

using PhysicsTest = EngineTest;

TEST_F(PhysicsTest, ARayHitsTheNearestBoxOfItsLayers) {
    BoxCollider& far = AddBox({0, 0, 10}, {2, 2, 2}, 0, Layers::kGround);
    BoxCollider& turned = AddBox({0, 0, 5}, {2, 2, 2}, 45);
    AddBox({0, 0, -5}, {2, 2, 2});
    const Ray ray({}, Vector3::Forward());

    // Turned by 45 degrees, the box points an edge at the ray, half a diagonal before its centre:
    // 5 - 1.414 = 3.586. That is also why a ray of length 3 falls short of it.
    EXPECT_THAT(Physics::Raycast(ray).value().point, IsNear({0, 0, 5 - std::sqrt(2.0f)}));
    EXPECT_EQ(Physics::Raycast(ray, 100, LayerMask::Of("Ground")).value().collider.Get(), &far);
    EXPECT_FALSE(Physics::Raycast(ray, 3));
    // The boxes end at a height of 1, so this ray passes over them; the next one has no direction
    // and must find nothing.
    EXPECT_FALSE(Physics::Raycast({{0, 1.1f, 0}, Vector3::Forward()}));
    EXPECT_FALSE(Physics::Raycast({{}, {}}));

    turned.Object().Destroy();
    EXPECT_EQ(Physics::Raycast(ray).value().collider.Get(), &far);
}

TEST_F(PhysicsTest, ASphereTouchesBoxesNotCentresAndAnswersOldestFirst) {
    // Its centre is 20 away, but it reaches from 4.5 to 35.5 and so enters the sphere of radius 5.
    BoxCollider& longBox = AddBox({20, 0, 0}, {31, 1, 1});
    BoxCollider& doomed = AddBox({1, 0, 0}, {1, 1, 1});
    BoxCollider& near = AddBox({0, 0, 0}, {1, 1, 1});
    AddBox({4.5f, 0, 4.5f}, {1, 1, 1});  // inside the sphere's own box, outside the sphere
    AddBox({0, 0, 0}, {1, 1, 1}, 0, Layers::kGround);
    AddBox({0, 0, 0}, {1, 1, 1}).SetEnabled(false);
    const LayerMask obstacles = LayerMask::Of("Obstacle");

    EXPECT_THAT(Physics::OverlapSphere({}, 5, obstacles), ElementsAre(&longBox, &doomed, &near));
    // The destroyed box must be gone from the very next query, without a step in between.
    doomed.Object().Destroy();
    EXPECT_THAT(Physics::OverlapSphere({}, 5, obstacles), ElementsAre(&longBox, &near));
}

class CharacterControllerTest : public EngineTest {
protected:
    void Push(Vector3 motion, int times) {
        for (int time = 0; time < times; ++time) controller.Move(motion);
    }

    // The hero has to be declared before the controller, whose initialiser reads it.
    SceneObject& hero = Spawn(R"({"name": "Hero", "behaviours": {"CharacterController": {"radius": 0.5}}})");
    CharacterController& controller = hero.Get<CharacterController>();
};

TEST_F(CharacterControllerTest, SlidesAlongAWallWithoutCatchingOnItsSeams) {
    // Eight boxes in a row form one wall with its face at z = 1. The hero stops at 1 - 0.5 = 0.5
    // and still has to make the full 100 * 0.1 = 10 along x.
    for (float x = -2; x <= 12; x += 2) AddBox({x, 1, 2}, {2, 2, 2});
    Push({0.1f, 0, 0.1f}, 100);
    EXPECT_THAT(hero.Position(), IsNear({10, 0, 0.5f}, 0.01f));
}

TEST_F(CharacterControllerTest, NeitherTunnelsNorSqueezesThrough) {
    AddBox({0, 1, 3}, {10, 2, 0.02f});
    // One move of 20 leaps far past a wall 0.02 thick; it must end at the near face, 2.99, less
    // the radius.
    controller.Move({0, 0, 20});
    EXPECT_THAT(hero.Position(), IsNear({0, 0, 2.49f}));

    // A funnel that narrows to less than the hero's width.
    AddBox({99, 1, 5}, {0.1f, 2, 10}, 8);
    AddBox({101, 1, 5}, {0.1f, 2, 10}, -8);
    hero.SetPosition({100, 0, 0});
    // Unhindered, the hero would reach z = 30. It sticks where the gap between the slanted walls
    // equals its width, near 8.2.
    Push({0, 0, 0.1f}, 300);
    EXPECT_NEAR(hero.Position().x, 100, 0.05f);
    EXPECT_NEAR(hero.Position().z, 8.2f, 0.3f);
}

TEST_F(CharacterControllerTest, IsStoppedOnlyByWhatStandsInItsWay) {
    // In turn: a floor whose top is level with the feet, a beam that starts at 3.5, a box without
    // size, and a box on a layer that does not block.
    AddBox({0, -0.5f, 2}, {4, 1, 4});
    AddBox({0, 4, 4}, {4, 1, 1});
    AddBox({0, 1, 6}, Vector3::Zero());
    AddBox({0, 1, 8}, {4, 2, 1}, 0, Layers::kDefault);
    Push({0, 0, 0.1f}, 100);
    EXPECT_THAT(hero.Position(), IsNear({0, 0, 10}));
}

TEST_F(CharacterControllerTest, HonoursDirectWritesHasNoGravityAndRestsWhileInactive) {
    AddBox({0, 1, 3}, {10, 2, 1});
    // The write puts the hero beyond the wall at once. Its height of 0.5 must outlast the steps,
    // and the second move must not count: x ends at 1, not 2.
    hero.SetPosition({0, 0.5f, 10});
    controller.Move({1, 0, 0});
    Step(10);
    hero.SetActive(false);
    controller.Move({1, 0, 0});
    EXPECT_THAT(hero.Position(), IsNear({1, 0.5f, 10}));
}

}  // namespace
}  // namespace Engine
