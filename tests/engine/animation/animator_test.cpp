/*
 * Drives an Animator over a small puppet model and checks where joints end up, which state is
 * playing and which events fire. The fixture spawns a new puppet for each test, which sets floats
 * and triggers, steps time and reads joints through Pivot. Later tests add gear, take the renderer
 * away and run the shipped figures through the same animator.
 */
#include "engine/animation/animator.h"

#include <array>
#include <string>

#include "engine/content/content_library.h"
#include "engine/render/model_renderer.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// In a key the time comes first and the offset or turn after it. Event times are shares of the
// clip's length: the "end" at 1 falls at the close of Point's half second. The twin armL comes
// from "mirror" on armR, and root exists without being listed.
constexpr std::string_view kPuppet = R"({
    "joints": {"legs": {}, "armR": {"at": [1, 2, 0], "mirror": true}, "handR": {"parent": "armR", "at": [1, 1, 0]}},
    "start": "Idle",
    "clips": {
        "Idle": {"loop": true, "length": 0.5, "blend": {"float": "Move", "to": "Run"}, "events": [[0.5, "breath"]]},
        "Run": {"loop": true, "keys": [["legs", "move", [0, 0, 0, 4]]]},
        "Swing": {"loop": true, "mirror": 0.5, "keys": [["armR", "move", [0, 1, 0, 1], [0.5, 1, 0, -1]]]},
        "Point": {"length": 0.5, "trigger": "Attack", "next": "Idle", "overlay": true,
                  "keys": [["armR", "turn", [0, -90, 0, 0]]], "events": [[0, "begin"], [1, "end"]]},
        "Fall": {"trigger": "Die", "locked": true, "linear": true, "keys": [["root", "move", [0, 0, 0, 0], [1, 0, -6, 0]]]}
    }})";

class AnimatorTest : public EngineTest {
protected:
    static SceneObject& SpawnPuppet() {
        Service<ContentLibrary>().Supply("models/puppet", kPuppet);
        return Spawn(R"({"behaviours": {"Animator": {}, "ModelRenderer": {"model": "puppet"}}})");
    }

    static Vector3 Apply(const Matrix4& matrix, Vector3 point) { return FromGlm(matrix * glm::vec4(ToGlm(point), 1)); }

    /// Where the renderer draws a joint's pivot.
    static Vector3 Pivot(const ModelRenderer& renderer, std::string_view name) {
        // The joint's matrix carries its resting pivot to its posed place in the model, and
        // ModelToWorld goes on from there.
        const int joint = renderer.GetModel()->FindJoint(name);
        return Apply(renderer.ModelToWorld() * renderer.JointMatrices()[joint],
                     renderer.GetModel()->Joints()[joint].pivot);
    }

    // Members are set up in this order, and the two below are fetched from the puppet.
    SceneObject& puppet = SpawnPuppet();
    Animator& animator = puppet.Get<Animator>();
    ModelRenderer& body = puppet.Get<ModelRenderer>();
};

TEST_F(AnimatorTest, AnAttackFadesInOverTheRunAndEndsByItself) {
    animator.SetFloat("Move", 0.25f);
    Step();
    // A quarter of the way from Idle to Run takes a quarter of the key's 4.
    EXPECT_THAT(Pivot(body, "legs"), IsNear({0, 0, 1}));

    animator.SetTrigger("Attack");
    EXPECT_THAT(Pivot(body, "handR"), IsNear({1, 1, 0}));
    StepSeconds(0.2f);
    // The turn of -90 about x takes the hand from 1 below the shoulder at (1, 2, 0) to 1 in front
    // of it. The legs keep running, since Point is an overlay without keys for them.
    EXPECT_THAT(Pivot(body, "handR"), IsNear({1, 2, 1}));
    EXPECT_THAT(Pivot(body, "legs"), IsNear({0, 0, 1}));

    StepSeconds(0.5f);
    EXPECT_EQ(animator.State(), "Idle");
    EXPECT_THAT(Pivot(body, "handR"), IsNear({1, 1, 0}));
}

TEST_F(AnimatorTest, FloatsAreKeptByNameUpToTheirNumber) {
    EXPECT_EQ(animator.GetFloat("Move"), 0);
    const std::array<std::string, Animator::kMaxFloats> names{"Move", "A rather long name of a float", "Z", "MoveZ"};
    for (std::size_t i = 0; i < names.size(); ++i) animator.SetFloat(names[i], static_cast<float>(i) + 1);
    animator.SetFloat("Move", 0.5f);
    EXPECT_EQ(animator.GetFloat("Move"), 0.5f);
    EXPECT_EQ(animator.GetFloat("A rather long name of a float"), 2);
    EXPECT_EQ(animator.GetFloat("MoveZ"), 4);
    EXPECT_TRUE(TakeErrors().empty());

    animator.SetFloat("Run", 1);
    EXPECT_EQ(animator.GetFloat("Run"), 0);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot hold a float \"Run\"")));
}

TEST_F(AnimatorTest, ALockedStateDropsTriggersAndHoldsItsLastPose) {
    animator.SetTrigger("Die");
    Step(15);
    // Fifteen frames are a quarter of the fall, and linear keys put that at -6 * 0.25 = -1.5.
    EXPECT_THAT(Pivot(body, "root"), IsNear({0, -1.5f, 0}));
    animator.SetTrigger("Attack");
    StepSeconds(3);
    EXPECT_THAT(Pivot(body, "root"), IsNear({0, -6, 0}));

    animator.Play("Idle");
    EXPECT_EQ(animator.State(), "Idle");
    animator.SetTrigger("Dance");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no trigger \"Dance\"")));
}

TEST_F(AnimatorTest, AMirroredLoopSwingsTheTwinTheOtherWayWithoutAJump) {
    animator.Play("Swing");
    Vector3 last = Pivot(body, "armR");
    float furthest = 0;
    for (int frame = 0; frame < 130; ++frame) {
        Step();
        const Vector3 right = Pivot(body, "armR");
        // Half a loop apart, the arms are at opposite points of z. The key's x of 1 adds to the
        // shoulder's 1, giving 2 on the right and -2 on the left.
        ASSERT_THAT(Pivot(body, "armL"), IsNear({-2, 2, -right.z}));
        ASSERT_LT(Distance(right, last), 0.11f);
        furthest = std::max(furthest, right.z);
        last = right;
    }
    EXPECT_NEAR(furthest, 1, 0.01f);
}

TEST_F(AnimatorTest, EventsFireOnceEachPass) {
    std::vector<std::string> heard;
    animator.onEvent.Add([&](const std::string& name) { heard.push_back(name); });
    animator.Play("Point");
    Step(31);
    EXPECT_THAT(heard, ElementsAre("begin", "end"));
    heard.clear();
    // Idle loops every half second, so 90 frames, or 1.5 seconds, bring three breaths.
    Step(90);
    EXPECT_THAT(heard, ElementsAre("breath", "breath", "breath"));
}

TEST_F(AnimatorTest, GearRidesOnAJointOrIsWorn) {
    SceneObject& sword = Spawn(R"({"behaviours": {"ModelRenderer": {"joint": "handR"}}})", &puppet);
    sword.SetLocalScale({1, 1, 2});
    const SceneObject& glove = Spawn(R"({"behaviours": {"ModelRenderer": {"worn": true, "model":
        {"joints": {"handR": {"at": [1, 1, 0]}, "cuff": {"parent": "handR", "at": [1, 1.5, 0]}}}}}})",
                                     &puppet);
    puppet.SetPosition({10, 0, 0});
    animator.Play("Point");

    // The hand is at (1, 2, 1) and the puppet at x 10. The sword's point, stretched from 1 to 2,
    // is turned upright with the arm: 1 + 10, 2 + 2, 1.
    EXPECT_THAT(Apply(sword.Get<ModelRenderer>().ModelToWorld(), {0, 0, 1}), IsNear({11, 4, 1}));
    EXPECT_THAT(Pivot(glove.Get<ModelRenderer>(), "handR"), IsNear({11, 2, 1}));
    // The puppet has no cuff, so it follows its parent handR: resting 0.5 below the shoulder, it
    // is turned to 0.5 in front.
    EXPECT_THAT(Pivot(glove.Get<ModelRenderer>(), "cuff"), IsNear({11, 2, 0.5f}));
    // A joint that no model above has is named whole, on one line.
    EXPECT_THAT(
        [] {
            Spawn(R"({"behaviours": {"ModelRenderer": {"model": "puppet"}},
                      "children": [{"behaviours": {"ModelRenderer": {"joint": "hand\"R\n"}}}]})");
        },
        ThrowsMessage<ContentError>(HasSubstr(R"(rides on "hand\"R\n", which no model above it has)")));
}

TEST_F(AnimatorTest, ARendererThatGoesIsLetGoAndTheNextOneBelowTakenUp) {
    animator.SetTrigger("Attack");
    EXPECT_EQ(animator.State(), "Point");
    // From here on body refers to a removed renderer, so the checks below read the new figure's
    // instead.
    puppet.RemoveImmediately(body);
    Step();
    EXPECT_EQ(animator.State(), "");

    const SceneObject& figure = Spawn(R"({"behaviours": {"ModelRenderer": {"model": "puppet"}}})", &puppet);
    Step();
    EXPECT_EQ(animator.State(), "Idle");
    animator.SetTrigger("Attack");
    EXPECT_THAT(Pivot(figure.Get<ModelRenderer>(), "handR"), IsNear({1, 1, 0}));
    StepSeconds(0.2f);
    EXPECT_THAT(Pivot(figure.Get<ModelRenderer>(), "handR"), IsNear({1, 2, 1}));
}

TEST_F(AnimatorTest, EveryShippedFighterStrikesAndFalls) {
    for (const std::string name : {"hero", "ally_warrior", "ally_archer", "stone_giant", "enemy_warrior",
                                   "enemy_archer", "alchemist", "beetle", "ogre", "bat"}) {
        SCOPED_TRACE(name);
        body.SetModel(LoadAsset<Model>("figures/" + name));
        animator.SetTrigger("Attack");
        StepSeconds(1);
        EXPECT_EQ(animator.State(), "Idle");
        animator.SetTrigger("Die");
        // A locked Die must drop this attack, or the state below would not be Die. The hero's Die
        // leads on to Idle within the 1.6 seconds.
        animator.SetTrigger("Attack");
        StepSeconds(1.6f);
        EXPECT_EQ(animator.State(), name == "hero" ? "Idle" : "Die");
    }
}

}  // namespace
}  // namespace Engine
