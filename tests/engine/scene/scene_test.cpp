/*
 * Plays frames of a scene and checks the order in which behaviours are called, how long objects
 * live and how poses follow their parents. Diarist behaviours write what happens to them into one
 * shared Diary, so the order of its lines shows the order of calls across objects. TakeDiary hands
 * the lines over and empties the list, so an expectation covers just what came since the last
 * take. Several tests therefore take a Step and drop its lines first, to be rid of wakes and
 * starts.
 */
#include "engine/scene/scene.h"

#include "engine/app/scheduler.h"
#include "engine/app/time.h"
#include "engine/content/content_library.h"
#include "engine/math/random.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Diary {
    std::vector<std::string> lines;
};

std::vector<std::string> TakeDiary() {
    return std::exchange(Service<Diary>().lines, {});
}

class Diarist final : public Behaviour {
public:
    std::function<void()> onUpdate;

    // Rests or wakes the Update phase alone.
    void Doze(bool dozing) { dozing ? Rest(Phase::Update) : Wake(Phase::Update); }

private:
    void Awake() override { Note("wakes"); }
    void Start() override { Note("starts"); }
    void Update() override {
        Note("updates");
        // Runs after the note, so a hook that throws still leaves its "updates" line.
        if (onUpdate) onUpdate();
    }
    void OnDestroy() override { Note("ends"); }

    void Note(const char* what) const { Service<Diary>().lines.push_back(Object().Name() + " " + what); }
};

// The name is the key under which the scene's JSON below asks for a Diarist.
const RegisterBehaviour<Diarist> kDiarist("Diarist");

class SceneTest : public EngineTest {
protected:
    // Adding the Diarist wakes it at once, even in the middle of a pass; its start waits for a
    // later Step.
    static Diarist& NewDiarist(const char* name, SceneObject* parent = nullptr) {
        return SceneObject::Create(name, parent).Add<Diarist>();
    }
};

TEST_F(SceneTest, AllWakeBeforeAnyStartsAndInactiveOnesStartWhenFirstActive) {
    Service<ContentLibrary>().Supply("scenes/Test", R"({"objects": [
        {"name": "A", "behaviours": {"Diarist": {}}},
        {"name": "Hidden", "active": false, "children": [{"name": "B", "behaviours": {"Diarist": {}}}]}]})");
    App().LoadScene("Test");
    Step();
    // B wakes though its parent is inactive, but neither starts nor updates.
    EXPECT_THAT(TakeDiary(), ElementsAre("A wakes", "B wakes", "A starts", "A updates"));
    EXPECT_EQ(FindObjectsOfType<Diarist>().size(), 1U);
    EXPECT_EQ(FindObjectsOfType<Diarist>(Search::IncludeInactive).size(), 2U);

    SceneObject& hidden = *Service<Scene>().FindByName("Hidden");
    EXPECT_TRUE(hidden.Child(0).IsActiveSelf());
    // On, off and on again: B starts in the first round alone, misses the second, and just updates
    // in the third.
    for (const bool active : {true, false, true}) {
        hidden.SetActive(active);
        Step();
    }
    EXPECT_THAT(TakeDiary(), ElementsAre("B starts", "A updates", "B updates", "A updates", "A updates", "B updates"));
}

TEST_F(SceneTest, DestructionTakesTheDescendantsAtTheEndOfTheFrameAndIdsAreNotReused) {
    const Ref<SceneObject> parent = NewDiarist("Parent").Object();
    const Ref<Diarist> child = NewDiarist("Child", parent.Get());
    const int childId = child->Object().Id();
    Step();
    TakeDiary();

    // The child is destroyed by itself and again through its parent, and the parent twice, yet
    // each must end once.
    child->Object().Destroy();
    parent->Destroy();
    parent->Destroy();
    // Until the frame ends the reference still finds the object, which already counts as
    // destroyed.
    EXPECT_TRUE(child && child->Object().IsDestroyed());
    Step();

    // Both still update in their last frame, and the child ends before its parent.
    EXPECT_THAT(TakeDiary(), ElementsAre("Parent updates", "Child updates", "Child ends", "Parent ends"));
    EXPECT_EQ(Service<Scene>().ObjectCount(), 0);
    EXPECT_GT(SceneObject::Create("Next").Id(), childId);
    EXPECT_FALSE(child);
    EXPECT_THROW(parent->Name(), std::logic_error);
}

TEST_F(SceneTest, AnExceptionIsLoggedAndTheOthersStillUpdate) {
    NewDiarist("Faulty").onUpdate = [] { throw std::runtime_error("broken"); };
    NewDiarist("Sound");
    Step();
    TakeDiary();

    Step();

    // Two errors, one from each Step, as the first was not taken; the diary was, so it holds one
    // frame.
    EXPECT_THAT(TakeErrors(), ElementsAre("broken", "broken"));
    EXPECT_THAT(TakeDiary(), ElementsAre("Faulty updates", "Sound updates"));
}

TEST_F(SceneTest, ARestingBehaviourKeepsItsPlaceAndIsCalledInTheSamePassThatWakesIt) {
    Diarist& first = NewDiarist("First");
    Diarist& second = NewDiarist("Second");
    NewDiarist("Third");
    Step();
    TakeDiary();

    second.Doze(true);
    Step();
    EXPECT_THAT(TakeDiary(), ElementsAre("First updates", "Third updates"));

    // First comes before Second in the pass, so the wake reaches Second before its turn.
    first.onUpdate = [&second] { second.Doze(false); };
    Step();
    EXPECT_THAT(TakeDiary(), ElementsAre("First updates", "Second updates", "Third updates"));

    // It rests through a deactivation, which puts it last, and while the list closes over a destroyed one.
    first.onUpdate = nullptr;
    second.Doze(true);
    second.Object().SetActive(false);
    second.Object().SetActive(true);
    first.Object().Destroy();
    Step();
    Step();
    // Two frames: First still updates in the one that ends it, and Third is alone in the next.
    EXPECT_THAT(TakeDiary(), ElementsAre("First updates", "Third updates", "First ends", "Third updates"));
    second.Doze(false);
    Step();
    // Second now follows Third, the place its reactivation gave it while it rested.
    EXPECT_THAT(TakeDiary(), ElementsAre("Third updates", "Second updates"));
}

TEST_F(SceneTest, ALongListPassesOverItsRestingRunsAndStillCallsWhatAPassWakesFurtherOn) {
    // Enough for several words of the phase's bits, with runs of resting ones across their bounds.
    std::vector<Diarist*> diarists;
    for (int i = 0; i < 200; ++i) diarists.push_back(&NewDiarist(std::to_string(i).c_str()));
    Step();
    TakeDiary();
    // Leaves 0, 63, 64 and 199 awake; 63 and 64 lie on either side of a multiple of 64.
    for (int i = 1; i < 200; ++i) diarists[i]->Doze(i != 63 && i != 64 && i != 199);
    diarists[0]->onUpdate = [&] { diarists[130]->Doze(false); };
    diarists[64]->onUpdate = [&] { diarists[65]->Doze(false); };
    // 129 lies behind 130, so this wake comes too late for the running pass and shows in a later
    // one.
    diarists[130]->onUpdate = [&] { diarists[129]->Doze(false); };
    Step();
    EXPECT_THAT(TakeDiary(),
                ElementsAre("0 updates", "63 updates", "64 updates", "65 updates", "130 updates", "199 updates"));

    diarists[199]->Object().Destroy();
    diarists[64]->Object().Destroy();
    Step();
    TakeDiary();
    Step();
    // With 64 gone the ones after it have moved up, and who rests and who is awake must move with
    // them.
    EXPECT_THAT(TakeDiary(), ElementsAre("0 updates", "63 updates", "65 updates", "129 updates", "130 updates"));
}

TEST_F(SceneTest, WhatAPassSwitchesOffOrPutsToRestFurtherOnIsNotCalledAndWhatItAddsWaitsForTheNext) {
    std::vector<Diarist*> diarists;
    for (int i = 0; i < 70; ++i) diarists.push_back(&NewDiarist(std::to_string(i).c_str()));
    Step();
    TakeDiary();
    // Leaves 0, 2, 3, 66 and 67 awake, so that 0 has some to stop both near and far ahead.
    for (int i = 1; i < 70; ++i) diarists[i]->Doze(i != 2 && i != 3 && i != 66 && i != 67);
    // 1 already rests from the loop. The single wake by 69 is still enough, so rests don't add up.
    diarists[1]->Doze(true);
    diarists[0]->onUpdate = [&] {
        diarists[0]->onUpdate = nullptr;
        diarists[2]->SetEnabled(false);
        diarists[3]->Doze(true);
        diarists[66]->Object().SetActive(false);
        diarists[67]->Doze(true);
        NewDiarist("new");
    };
    diarists[69]->onUpdate = [&] { diarists[1]->Doze(false); };
    diarists[69]->Doze(false);
    Step();
    EXPECT_THAT(TakeDiary(), ElementsAre("0 updates", "new wakes", "69 updates"));
    Step();
    // The new one starts before any update of the frame, then updates last. 1, woken from behind
    // in the last pass, is back in its old place.
    EXPECT_THAT(TakeDiary(), ElementsAre("new starts", "0 updates", "1 updates", "69 updates", "new updates"));
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseUnderAParentOfScaleZeroToo) {
    SceneObject& parent = Spawn(R"({"position": [1, 2, 3], "rotation": 90, "scale": 2, "active": false})");
    SceneObject& coin = Spawn(R"({"position": [5, 0, 0]})");

    coin.SetParent(&parent);
    EXPECT_THAT(coin.Position(), IsNear({5, 0, 0}));
    EXPECT_THAT(coin.Forward(), IsNear(Vector3::Forward()));
    EXPECT_THAT(coin.WorldPose().scale, IsNear(Vector3::One()));
    // Raises the parent from 2 to 12, so the coin must rise by the same 10.
    parent.SetPosition({1, 12, 3});
    EXPECT_THAT(coin.Position(), IsNear({5, 10, 0}));
    // A parent can't go under its own child, which would close a loop.
    EXPECT_THROW(parent.SetParent(&coin), std::logic_error);

    // At scale zero no local offset can hold the coin's place. Once the scale is one, the coin
    // must stand at (5, 10, 0) again, so its offset from (1, 0, 0) has to be (4, 10, 0).
    SceneObject& shrunk = Spawn(R"({"position": [1, 0, 0], "scale": 0})");
    coin.SetParent(&shrunk);
    shrunk.SetLocalScale(Vector3::One());
    EXPECT_THAT(coin.Position(), IsNear({5, 10, 0}));
    EXPECT_THAT(coin.WorldPose().scale, IsNear(Vector3::One()));
}

TEST_F(SceneTest, AWorldPoseFollowsEveryMoveOfItsAncestorsWhicheverWasLookedAt) {
    // A root with two branches, one three deep, moved and looked at in a random order.
    SceneObject& root = SceneObject::Create("root");
    SceneObject& a = SceneObject::Create("a", &root);
    SceneObject& b = SceneObject::Create("b", &root);
    SceneObject& c = SceneObject::Create("c", &a);
    SceneObject& d = SceneObject::Create("d", &c);
    const std::array<SceneObject*, 5> objects{&root, &a, &b, &c, &d};
    // Adds up local positions afresh, which gives the world position only because no object here
    // is turned or scaled.
    const auto expected = [](const SceneObject& object) {
        Vector3 sum;
        for (const SceneObject* step = &object; step; step = step->Parent()) sum = sum + step->LocalPosition();
        return sum;
    };

    // The fixed seed makes a failure come back at the same step.
    RandomSource random(3);
    for (int i = 0; i < 500; ++i) {
        SceneObject& object = *objects[static_cast<std::size_t>(random.Range(0, 5))];
        if (random.Range(0, 2) == 0) {
            // The step number as z makes each move a new position, so an outdated sum can't pass.
            // Whole numbers this small add up exactly in floats, which allows the comparison with
            // ASSERT_EQ.
            object.SetLocalPosition({static_cast<float>(random.Range(-9, 10)), 0, static_cast<float>(i)});
        } else {
            ASSERT_EQ(object.Position(), expected(object)) << object.Name() << " at step " << i;
        }
    }
}

TEST_F(SceneTest, WhilePausedTheGameClockStandsButDelaysRun) {
    NewDiarist("A");
    Step();
    TakeDiary();
    const float before = Time::Now();
    bool delayRan = false;
    Service<Scheduler>().After(0.5, [&] { delayRan = true; });

    App().SetPaused(true);
    // At 60 frames a second the delay of 0.5 falls due after about 30 of these steps.
    Step(60);
    EXPECT_EQ(Time::Now(), before);
    EXPECT_THAT(TakeDiary(), IsEmpty());
    EXPECT_TRUE(delayRan);

    App().SetPaused(false);
    Step();
    // Going on after a pause brings no second wake or start.
    EXPECT_THAT(TakeDiary(), ElementsAre("A updates"));
}

}  // namespace
}  // namespace Engine
