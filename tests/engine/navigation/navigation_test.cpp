/*
 * Runs agents over a ground with boxes on it and checks where they end, how near they pass to
 * walls and to one another, and what paths are found. A test places colliders and agents, gives
 * out destinations and steps the scene; agents plan on a surface made from the colliders and
 * swerve by the layers and masks of their avoidance controllers. Frame counts assume 60 steps a
 * second and a top speed of 4. The last two tests look closer: one compares an agent's cached
 * fields with their sources, the other drives the crowd without a scene.
 */
#include "engine/navigation/navigation.h"

#include <cmath>
#include <cstdint>

#include "engine/app/service.h"
#include "engine/math/random.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/path_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "tests/support/engine_test.h"

namespace Engine {

// Reads the agent's own fields, and so stands outside the unnamed namespace, where it has a name
// that PathAgent can grant access to. A copy is checked only while its rule applies: an agent that
// is switched off may hold a stale id, and a stale transform too if it has no destination.
struct PathAgentCopies {
    static void ExpectTrue(const PathAgent& agent) {
        if (agent.IsActiveAndEnabled() || agent.HasDestination()) {
            EXPECT_EQ(agent._transform, &agent.Object());
        }
        if (agent.IsActiveAndEnabled()) {
            EXPECT_EQ(agent._id, static_cast<std::uint32_t>(agent.Object().Id()));
        }
        // A missing controller and one switched off count alike: both must leave layer and mask at
        // 0, so that the agent neither yields nor is yielded to.
        const bool avoids = agent._avoidance && agent._avoidance->IsActiveAndEnabled();
        EXPECT_EQ(agent._avoids, avoids);
        EXPECT_EQ(agent._avoidanceLayer, avoids ? agent._avoidance->Layer() : 0);
        EXPECT_EQ(agent._avoidedLayers, avoids ? agent._avoidance->CollidesWith() : 0);
        // An x that is not finite stands for no destination.
        EXPECT_EQ(agent._hasDestination, std::isfinite(agent._destination.x));
        // Past the last corner means arrived, so an agent with an empty path has arrived too. Only
        // before that is there a corner for _towards to match.
        EXPECT_EQ(agent._arrived, agent._corner == agent._corners.size());
        if (!agent._arrived) {
            EXPECT_EQ(agent._towards, agent._corners[agent._corner]);
        }
    }
};

namespace {

constexpr float kThere = 0.01f;

class NavigationTest : public EngineTest {
protected:
    // The top of the ground is at y = 0, and it reaches 15 units from the centre in x and z.
    NavigationTest() { AddBox({0, -0.5f, 0}, {30, 1, 30}, Layers::kGround); }

    static BoxCollider& AddBox(Vector3 position, Vector3 size, int layer = Layers::kObstacle) {
        SceneObject& object = SceneObject::Create("Box");
        object.SetLayer(layer);
        object.SetLocalPose({position, {}, size});
        return object.Add<BoxCollider>();
    }

    // Layers and masks are bit sets: the default mask of -1 has all bits set and so dodges every
    // layer.
    static PathAgent& AddAgent(Vector3 position, int layer = 1, int collidesWith = -1) {
        SceneObject& object = Spawn(R"({"name": "Unit",
            "behaviours": {"PathAgent": {"maxSpeed": 4, "radius": 0.4}, "AvoidanceController": {}}})");
        object.SetPosition(position);
        object.Get<AvoidanceController>().SetLayer(layer);
        object.Get<AvoidanceController>().SetCollidesWith(collidesWith);
        return object.Get<PathAgent>();
    }

    static Vector3 At(const PathAgent& agent) { return agent.Object().Position(); }
    static NavigationPath PathAcross() { return Service<Navigation>().FindPath({0, 0, -5}, {0, 0, 5}); }
};

TEST_F(NavigationTest, AnAgentGoesRoundAnObstacleAtItsOwnPace) {
    // The wall spans x from -4 to 6, so the short way is round its left end, some 13.5 units; 240
    // frames at speed 4 allow 16.
    const BoxCollider& wall = AddBox({1, 1, 0}, {10, 2, 1});
    PathAgent& agent = AddAgent({0, 0, -5});
    agent.SetDestination({0, 0, 5});

    for (int frame = 0; frame < 240; ++frame) {
        const Vector3 before = At(agent);
        Step();
        ASSERT_GT(wall.SquaredDistanceTo(At(agent)), 0.25f * 0.25f);
        ASSERT_LE(Distance(before, At(agent)), 4.001f / 60);
        if (frame == 60) {
            EXPECT_NEAR(agent.Velocity().Magnitude(), 4, 0.01f);
            EXPECT_THAT(agent.Object().Forward(), IsNear(agent.Velocity().Normalized(), 0.01f));
        }
    }
    EXPECT_THAT(At(agent), IsNear({0, 0, 5}, kThere));
    EXPECT_EQ(agent.Velocity(), Vector3::Zero());
}

TEST_F(NavigationTest, ReachedIsALevelThatFollowsTheDestinationAndTheTransform) {
    PathAgent& agent = AddAgent({});
    Step();
    EXPECT_FALSE(agent.ReachedDestination());
    EXPECT_GT(Distance(agent.Destination(), {}), 1000);

    agent.SetDestination({});
    // Asked before any Step, here and after the changes below: the answer must follow a new
    // destination or position at once.
    EXPECT_TRUE(agent.ReachedDestination());
    Step(5);
    EXPECT_EQ(At(agent), Vector3::Zero());

    agent.SetDestination({3, 0, 0});
    EXPECT_FALSE(agent.ReachedDestination());
    Step(90);
    EXPECT_TRUE(agent.ReachedDestination());

    agent.Object().SetPosition({3, 0, -8});
    EXPECT_FALSE(agent.ReachedDestination());
    Step();
    // One frame covers 4 / 60 = 0.067 units, so the agent sets out from its new place instead of
    // returning to the old.
    EXPECT_THAT(At(agent), IsNear({3, 0, -8}, 0.1f));
    Step(180);
    EXPECT_THAT(At(agent), IsNear({3, 0, 0}, kThere));
}

TEST_F(NavigationTest, AnAgentSentToExactlyItsRangeEndsInsideIt) {
    constexpr float kRange = 1.7f;
    const Vector3 target{3.3f, 0, 7.1f};
    std::vector<PathAgent*> agents;
    for (int count = 0; count < 40; ++count) {
        const Vector3 start{Random().Range(-12.0f, 12.0f), 0, Random().Range(-12.0f, 4.0f)};
        agents.push_back(&AddAgent(start));
        // The destination lies exactly kRange from the target, so stopping the least bit short
        // would leave the agent out of range. Starts have z below 4 and the target has 7.1, so the
        // distance is over 3.1 and the subtraction stays positive.
        agents.back()->SetDestination(start + (target - start).Normalized() * (Distance(start, target) - kRange));
    }
    // They crowd one another's places, which may delay them but not keep them out.
    StepSeconds(15);
    for (const PathAgent* agent : agents) EXPECT_LE((At(*agent) - target).SqrMagnitude(), kRange * kRange);
}

TEST_F(NavigationTest, UnwalkablePointsMeanTheNearestWalkableOnes) {
    // The box covers -2 to 2 in x and z. One agent is sent into it, one off the ground, and one
    // starts inside.
    AddBox({0, 1, 0}, {4, 2, 4});
    PathAgent& intoWall = AddAgent({-8, 0, 8});
    PathAgent& offGround = AddAgent({8, 0, 8});
    PathAgent& outOfWall = AddAgent({0, 0, -1});
    intoWall.SetDestination({0, 0, 1.5f});
    offGround.SetDestination({60, 0, 3});
    outOfWall.SetDestination({5, 0, 0});
    StepSeconds(5);

    EXPECT_THAT(At(intoWall), IsNear({0, 0, 2.5f}, 0.2f));
    EXPECT_THAT(At(offGround), IsNear({14.75f, 0, 3}, 0.2f));
    EXPECT_THAT(At(outOfWall), IsNear({5, 0, 0}, kThere));
    // A destination that cannot be walked on counts as reached at the walkable point nearest to
    // it.
    EXPECT_TRUE(intoWall.ReachedDestination() && offGround.ReachedDestination());
}

TEST_F(NavigationTest, StoppedAndDisabledAgentsStandAndKeepTheirDestination) {
    PathAgent& stopped = AddAgent({-5, 0, 0});
    PathAgent& disabled = AddAgent({5, 0, 0});
    stopped.SetDestination({-5, 0, 6});
    disabled.SetDestination({5, 0, 9});
    Step(30);
    stopped.isStopped = true;
    disabled.SetEnabled(false);
    disabled.SetDestination({5, 0, 6});
    disabled.SearchPath();
    // Two units under the ground: an agent that is switched off must not be set back onto the
    // surface, nor act on the errand and search it was just given.
    disabled.Object().SetPosition({5, -2, 1});
    const Vector3 stoppedAt = At(stopped);

    Step(30);
    EXPECT_EQ(At(stopped), stoppedAt);
    EXPECT_EQ(At(disabled), (Vector3{5, -2, 1}));
    EXPECT_EQ(stopped.Velocity(), Vector3::Zero());
    EXPECT_EQ(disabled.Velocity(), Vector3::Zero());

    stopped.isStopped = false;
    disabled.SetEnabled(true);
    Step(120);
    EXPECT_THAT(At(stopped), IsNear({-5, 0, 6}, kThere));
    EXPECT_THAT(At(disabled), IsNear({5, 0, 6}, kThere));
}

TEST_F(NavigationTest, TwoAgentsPassByTheirMasks) {
    struct Case {
        int allyMask;
        int enemyMask;
        bool allySwerves;
        bool enemySwerves;
    };
    // An agent swerves if its mask holds the other's layer, which is 4 for the ally and 1 for the
    // enemy. In {4, 5} the ally's 4 & 1 is 0, so it walks straight, while the enemy's 5 & 4 is 4,
    // so it swerves.
    for (const Case& test :
         {Case{1, 4, true, true}, Case{1, 1, true, false}, Case{4, 5, false, true}, Case{4, 1, false, false}}) {
        SCOPED_TRACE(testing::Message() << test.allyMask << " against " << test.enemyMask);
        PathAgent& ally = AddAgent({0, 0, -5}, 4, test.allyMask);
        PathAgent& enemy = AddAgent({0, 0, 5}, 1, test.enemyMask);
        ally.SetDestination({0, 0, 5});
        enemy.SetDestination({0, 0, -5});
        float closest = 10;
        bool allySwerved = false;
        bool enemySwerved = false;
        for (int frame = 0; frame < 200; ++frame) {
            Step();
            closest = std::min(closest, Distance(At(ally), At(enemy)));
            allySwerved = allySwerved || std::abs(At(ally).x) > 0.01f;
            enemySwerved = enemySwerved || std::abs(At(enemy).x) > 0.01f;
        }
        EXPECT_EQ(allySwerved, test.allySwerves);
        EXPECT_EQ(enemySwerved, test.enemySwerves);
        // Two radii of 0.4 make 0.8. One swerving agent is enough to keep them over 0.7 apart,
        // while two that go straight meet head on.
        EXPECT_EQ(closest > 0.7f, test.allySwerves || test.enemySwerves) << closest;
        EXPECT_TRUE(ally.ReachedDestination() && enemy.ReachedDestination());
        ally.Object().Destroy();
        enemy.Object().Destroy();
        // Lets the destruction take effect, so that the next pair meets nobody else.
        Step();
    }
}

TEST_F(NavigationTest, AnAgentWalksRoundARowOfOthersAndThroughThoseThatAreSwitchedOff) {
    std::vector<PathAgent*> row;
    // 0.8 apart is two radii, so there is no gap to slip through and the walker must go round an
    // end.
    for (float x = -2; x <= 2; x += 0.8f) row.push_back(&AddAgent({x, 0, 0}));
    PathAgent& walker = AddAgent({0, 0, -5});
    walker.SetDestination({0, 0, 5});
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        for (const PathAgent* other : row) ASSERT_GT(Distance(At(walker), At(*other)), 0.6f);
    }
    EXPECT_TRUE(walker.ReachedDestination());

    // The farthest that the walker strays from the straight line on its way to `z`.
    const auto swerve = [&](float z) {
        // Each call starts where the last one ended, so z must alternate between 5 and -5 for the
        // walker to cross the row.
        walker.SetDestination({0, 0, z});
        float widest = 0;
        for (int frame = 0; frame < 240; ++frame) {
            Step();
            widest = std::max(widest, std::abs(At(walker).x));
        }
        EXPECT_TRUE(walker.ReachedDestination());
        return widest;
    };
    for (PathAgent* other : row) other->Object().Get<AvoidanceController>().SetEnabled(false);
    EXPECT_LT(swerve(-5), kThere);

    // Switched on again, or given a layer that the walker yields to only after they were live, they count once more.
    for (PathAgent* other : row) other->Object().Get<AvoidanceController>().SetEnabled(true);
    EXPECT_GT(swerve(5), 0.2f);
    // The row is still on layer 1, so a mask of 2 ignores it until the row moves to layer 2 below.
    walker.Object().Get<AvoidanceController>().SetCollidesWith(2);
    EXPECT_LT(swerve(-5), kThere);
    for (PathAgent* other : row) other->Object().Get<AvoidanceController>().SetLayer(2);
    EXPECT_GT(swerve(5), 0.2f);
}

TEST_F(NavigationTest, AnAgentShowsTheCrowdWhatItsLastControllerSays) {
    // Each of the row has a live controller and, after it, one switched off, which is the one that the agent heeds.
    for (float x = -2; x <= 2; x += 0.8f) {
        auto object = std::make_unique<SceneObject>("Unit");
        object->Add<PathAgent>().radius = 0.4f;
        object->Add<AvoidanceController>();
        object->Add<AvoidanceController>().SetEnabled(false);
        // Adopted only once both controllers are in place, so the agent goes live with its last
        // one already switched off.
        Service<Scene>().Adopt(std::move(object)).SetPosition({x, 0, 0});
    }
    PathAgent& walker = AddAgent({0, 0, -5});
    walker.SetDestination({0, 0, 5});
    float widest = 0;
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        widest = std::max(widest, std::abs(At(walker).x));
    }
    EXPECT_TRUE(walker.ReachedDestination());
    EXPECT_LT(widest, kThere);
}

TEST_F(NavigationTest, AChaserThatDodgesIntoACornerComesOutAgain) {
    // The boxes form a pocket, 2 units wide and open towards positive z, with three agents
    // standing in the chaser's way.
    AddBox({-1.5f, 1, 0}, {1, 2, 4});
    AddBox({1.5f, 1, 0}, {1, 2, 4});
    AddBox({0, 1, -1.5f}, {4, 2, 1});
    for (const Vector3 place : {Vector3{-0.7f, 0, 0}, {0, 0, 0.5f}, {0.7f, 0, 0}}) AddAgent(place);
    PathAgent& chaser = AddAgent({0, 0, -0.3f});
    for (int errand = 0; errand < 20; ++errand) {
        // A slightly different destination every 0.2 s makes the chaser set out afresh from
        // wherever dodging has pushed it.
        chaser.SetDestination({0, 0, errand % 2 == 0 ? 10.0f : 11.0f});
        StepSeconds(0.2f);
    }
    EXPECT_GT(At(chaser).z, 5);
}

TEST_F(NavigationTest, TwoCrowdsCrossThroughOneGate) {
    // The two walls leave a gate 3 units wide, from x = -1.5 to 1.5.
    AddBox({-8, 1, 0}, {13, 2, 1});
    AddBox({8, 1, 0}, {13, 2, 1});
    std::vector<PathAgent*> agents;
    for (float x = -10; x <= 10; x += 1) {
        for (const float z : {-8.0f, 8.0f}) {
            agents.push_back(&AddAgent({x, 0, z}));
            // Mirrored in z, so no two agents share a destination. The longest way through the
            // gate is about 24 units, or 6 s of the 15.
            agents.back()->SetDestination({x, 0, -z});
        }
    }
    StepSeconds(15);
    for (const PathAgent* agent : agents) EXPECT_THAT(At(*agent), IsNear(agent->Destination(), kThere));
}

TEST_F(NavigationTest, TheSurfaceFollowsCollidersThatComeMoveAndGo) {
    EXPECT_THAT(PathAcross().corners, testing::ElementsAre(IsNear({0, 0, -5}), IsNear({0, 0, 5})));
    PathAgent& agent = AddAgent({0, 0, -5});
    agent.SetDestination({0, 0, 5});
    Step(10);

    // Only 0.05 thick but wider than the ground, so it cuts the surface in two. The query below
    // comes before any Step and must already see it.
    SceneObject& wall = AddBox({0, 1, 0}, {40, 2, 0.05f}).Object();
    EXPECT_FALSE(PathAcross().complete);
    StepSeconds(3);
    EXPECT_NEAR(At(agent).z, -0.5f, 0.3f);

    const unsigned revision = Service<Navigation>().SurfaceRevision();
    Tweens::Move(wall, {15, 1, 0}, 1);
    StepSeconds(6);
    // The wall moved for 1 s, some 60 frames, yet the surface may change only once.
    EXPECT_EQ(Service<Navigation>().SurfaceRevision(), revision + 1);
    EXPECT_TRUE(PathAcross().complete);
    EXPECT_GT(PathAcross().corners.size(), 2U);
    // No errand is given after the first, so the agent has to find the new opening on its own.
    EXPECT_THAT(At(agent), IsNear({0, 0, 5}, kThere));

    wall.Destroy();
    Step();
    EXPECT_EQ(PathAcross().corners.size(), 2U);
}

// The agent keeps copies of state held elsewhere. Through walks, stops, new errands, new layers, switching off and on
// and moves from outside, each copy says what its source says, after every change and every step.
TEST_F(NavigationTest, AnAgentsCopiesFollowWhatTheyCopyThroughEveryChange) {
    PathAgent& agent = AddAgent({0, 0, -5});
    PathAgent& other = AddAgent({0.2f, 0, 0});
    other.SetDestination({0.2f, 0, 2});
    AvoidanceController& first = agent.Object().Get<AvoidanceController>();
    AvoidanceController* second = nullptr;
    const auto change = [&](int frame) {
        // Several changes come while their target is off: the errand at 105 and the move at 110
        // with the agent disabled, the layers at 150 and 270 with the controller disabled. From
        // 200 on the second controller is the one heeded, being the last added.
        switch (frame) {
            case 0:
                return agent.SetDestination({0, 0, 5});
            case 20:
                agent.isStopped = true;
                return;
            case 40:
                agent.isStopped = false;
                return;
            case 60:
                return agent.SetDestination({4, 0, 5});
            case 70:
                return first.SetLayer(2);
            case 75:
                return other.Object().Get<AvoidanceController>().SetCollidesWith(2);
            case 80:
                return first.SetCollidesWith(1);
            case 100:
                return agent.SetEnabled(false);
            case 105:
                return agent.SetDestination({-4, 0, 5});
            case 110:
                return agent.Object().SetPosition({-3, 0, 0});
            case 120:
                return agent.SetEnabled(true);
            case 140:
                return first.SetEnabled(false);
            case 150:
                return first.SetLayer(4);
            case 160:
                return first.SetEnabled(true);
            case 170:
                return agent.Object().SetPosition({3, 0, -3});
            case 180:
                // Lies across the way to z = 5, so the agent needs a new path while it walks.
                AddBox({0, 1, 2}, {20, 2, 0.5f});
                return;
            case 200:
                second = &agent.Object().Add<AvoidanceController>();
                return;
            case 210:
                return second->SetCollidesWith(4);
            case 240:
                return agent.Object().SetActive(false);
            case 250:
                return agent.Object().SetActive(true);
            case 260:
                return second->SetEnabled(false);
            case 270:
                return second->SetLayer(1);
            case 280:
                return second->SetEnabled(true);
            default:
                return;
        }
    };
    for (int frame = 0; frame < 900; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        change(frame);
        // Checked before Step as well as after: a copy must be right at once, not only when the
        // next step refreshes it.
        PathAgentCopies::ExpectTrue(agent);
        Step();
        PathAgentCopies::ExpectTrue(agent);
        PathAgentCopies::ExpectTrue(other);
        if (testing::Test::HasFailure()) return;
    }
    EXPECT_TRUE(agent.ReachedDestination());
    // The errand of frame 105 is the last one given, and 620 frames remain after the final change
    // at 280.
    EXPECT_THAT(At(agent), IsNear({-4, 0, 5}, kThere));
}

TEST(CrowdTest, OthersFarAwayChangeNoDodge) {
    // A jostling cluster, of which each member dodges the others.
    RandomSource random(7);
    std::vector<CrowdMember> cluster;
    std::vector<Intent> intents;
    for (std::uint32_t id = 1; id <= 40; ++id) {
        const Flat position{3.7f + random.Range(-3.0f, 3.0f), -2.2f + random.Range(-3.0f, 3.0f)};
        const Flat velocity{random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f)};
        cluster.push_back({position, velocity, random.Range(0.3f, 0.45f), 1, id});
        const float heading = random.Range(0.0f, 6.28f);
        intents.push_back(
            {{std::cos(heading), std::sin(heading)}, 3, random.Range(0.5f, 5.0f), 1, static_cast<int>(id % 3) - 1});
    }
    // Adds the far copies before the cluster and one stranger for each offset after it, so the
    // cluster's place in the crowd differs from case to case. The stranger's id of 99 is outside 1
    // to 40, while the copies keep the ids of their originals.
    const auto dodges = [&](const std::vector<Flat>& farOffsets) {
        Crowd crowd;
        for (const Flat offset : farOffsets) {
            for (CrowdMember far : cluster) {
                far.position += offset;
                crowd.Add(far);
            }
        }
        for (const CrowdMember& member : cluster) crowd.Add(member);
        for (const Flat offset : farOffsets) crowd.Add({cluster.front().position - offset, {}, 0.4f, 1, 99});
        crowd.Sort();
        std::vector<std::tuple<float, float, float, int>> found;
        for (std::size_t i = 0; i < cluster.size(); ++i) {
            const Dodge dodge = crowd.Avoid(cluster[i], intents[i]);
            found.emplace_back(dodge.angle, dodge.push.x, dodge.push.z, dodge.side);
        }
        return found;
    };

    const auto alone = dodges({});
    // If nobody dodged, the comparisons below would hold without showing anything.
    ASSERT_TRUE(std::any_of(alone.begin(), alone.end(), [](const auto& dodge) { return std::get<0>(dodge) != 0; }));
    const struct {
        const char* story;
        std::vector<Flat> offsets;
    } cases[] = {
        {"a whole number of grids away", {{48, 0}, {-48, 96}}},
        {"beyond a grid's reach, so that it wraps", {{1000, 0}, {0, -700}}},
        {"just out of reach", {{12, 0}}},
    };
    // Exact equality, floats included: a far member may not even change the rounding. With {12, 0}
    // the nearest copy is still at least 12 - 6 = 6 units off in x.
    for (const auto& c : cases) EXPECT_EQ(dodges(c.offsets), alone) << c.story;
}

}  // namespace
}  // namespace Engine
