/*
 * Checks how the engine hands out memory for behaviours and scene objects, first on a bare pool,
 * then through scenes and a whole application. A pool is asked for slots, and its live and slab
 * counts and the slots' addresses are compared with what the build promises. The preprocessor
 * picks one of two sets of tests for that, while the alignment and end-of-application tests run in
 * both builds. The pools behind scenes are shared by the whole process, so those tests rely on
 * behaviour sizes of their own or on counts taken beforehand.
 */
#include "engine/scene/slot_pool.h"

#include <array>
#include <cstdint>

#include "engine/content/content_library.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

// Sizes that no other class of the engine has, so that the tests own their pools.
template <std::size_t Bytes>
class Ballast : public Behaviour {
    std::array<std::byte, Bytes> _load{};
};

// `alignas` also rounds the size up to a multiple of 64, and to one of 256 for the class below.
class alignas(64) LineBehaviour final : public Behaviour {};
class alignas(256) PageBehaviour final : public Behaviour {};

// Small enough that a slab holds all that a test makes of them.
using Heavy = Ballast<1000>;
using Heavier = Ballast<1100>;

const RegisterBehaviour<Heavy> kHeavy("Heavy");
const RegisterBehaviour<Heavier> kHeavier("Heavier");

// As integers, addresses of unrelated objects can be subtracted and taken modulo an alignment,
// which pointers do not allow.
std::uintptr_t Address(const void* object) {
    return reinterpret_cast<std::uintptr_t>(object);
}

class SlotPoolSceneTest : public EngineTest {};

// Under the address sanitizer every slot is a heap block of its own, and what is checked there is what that promises:
// the sanitizer sees each object apart and keeps a freed one from being taken again at once. Elsewhere the slots lie
// side by side in slabs, and that is what is checked.
#if defined(__SANITIZE_ADDRESS__)

TEST(SlotPoolTest, EachSlotIsAHeapBlockOfItsOwnAndAFreedOneIsNotTakenAgainAtOnce) {
    static_assert(SlotPool::kHeapBlocks);
    SlotPool pool(48);
    std::vector<void*> slots;
    for (int i = 0; i < 1000; ++i) slots.push_back(pool.Take());
    EXPECT_EQ(pool.LiveCount(), 1000U);
    EXPECT_EQ(pool.SlabCount(), 0U);

    void* const freed = slots[7];
    pool.Give(freed);
    // The new slot replaces the freed one in the list, so the loop below gives each slot back
    // exactly once.
    slots[7] = pool.Take();
    EXPECT_NE(slots[7], freed);
    EXPECT_EQ(pool.LiveCount(), 1000U);
    for (void* slot : slots) pool.Give(slot);
    EXPECT_EQ(pool.LiveCount(), 0U);
}

TEST(SlotPoolAppTest, TheSanitizerCatchesAUseOfAFreedBehaviour) {
    // The statement runs in a child process, which is the one that dies. The volatile pointer and
    // result keep the compiler from dropping the read.
    EXPECT_DEATH(
        {
            Heavy* behaviour = new Heavy;
            Heavy* volatile kept = behaviour;
            delete behaviour;
            [[maybe_unused]] volatile bool enabled = kept->IsEnabled();
        },
        "use-after-free");
}

#else

TEST(SlotPoolTest, SlotsFollowEachOtherAndAFreedOneIsTakenFirst) {
    static_assert(!SlotPool::kHeapBlocks);
    SlotPool pool(48);
    std::vector<void*> slots;
    for (int i = 0; i < 1000; ++i) slots.push_back(pool.Take());
    // Only the first 300 slots are compared: the 1000 fill more than one slab, and the step from
    // one slab to the next need not be 48 bytes.
    for (std::size_t i = 1; i < 300; ++i) EXPECT_EQ(Address(slots[i]), Address(slots[i - 1]) + 48);
    EXPECT_EQ(pool.LiveCount(), 1000U);
    EXPECT_GT(pool.SlabCount(), 1U);

    pool.Give(slots[7]);
    pool.Give(slots[900]);
    // Last given, first taken: 7 and then 900 went in, so 900 comes out before 7. Both are live
    // again, and the list still names each slot once.
    EXPECT_EQ(pool.Take(), slots[900]);
    EXPECT_EQ(pool.Take(), slots[7]);
    EXPECT_EQ(pool.LiveCount(), 1000U);

    for (void* slot : slots) pool.Give(slot);
    EXPECT_EQ(pool.LiveCount(), 0U);
    EXPECT_EQ(pool.SlabCount(), 0U);
    // It starts afresh.
    pool.Give(pool.Take());
    EXPECT_EQ(pool.SlabCount(), 0U);
}

TEST_F(SlotPoolSceneTest, EachKindOfBehaviourLiesWithItsOwnInTheOrderMadeAndApartFromTheObjects) {
    // Each instance makes one Heavy, two Heavier and two objects, so four instances give runs of
    // 4, 8 and 8 addresses.
    Service<ContentLibrary>().Supply("templates/Loaded", R"({"behaviours": {"Heavy": {}, "Heavier": {}},
        "children": [{"name": "Child", "behaviours": {"Heavier": {}}}]})");
    const Template<Heavy> loaded = LoadTemplate<Heavy>("Loaded");
    std::vector<const Behaviour*> heavy, heavier;
    std::vector<const SceneObject*> objects;
    for (int i = 0; i < 4; ++i) {
        const SceneObject& root = loaded.Instantiate().Object();
        heavy.push_back(&root.Get<Heavy>());
        heavier.push_back(&root.Get<Heavier>());
        heavier.push_back(&root.Child(0).Get<Heavier>());
        objects.push_back(&root);
        objects.push_back(&root.Child(0));
    }
    // The step between neighbours is the pool's slot size, which may be larger than the class.
    const std::size_t heavySlot = Detail::BehaviourSlots().For(sizeof(Heavy)).SlotSize();
    const std::size_t heavierSlot = Detail::BehaviourSlots().For(sizeof(Heavier)).SlotSize();
    // With equal slot sizes the two kinds could share a pool, and neither run below would be
    // unbroken.
    ASSERT_NE(heavySlot, heavierSlot);
    for (std::size_t i = 1; i < heavy.size(); ++i) EXPECT_EQ(Address(heavy[i]), Address(heavy[i - 1]) + heavySlot);
    for (std::size_t i = 1; i < heavier.size(); ++i) {
        EXPECT_EQ(Address(heavier[i]), Address(heavier[i - 1]) + heavierSlot);
    }
    const std::size_t objectSlot = Detail::SceneObjectSlots().For(sizeof(SceneObject)).SlotSize();
    for (std::size_t i = 1; i < objects.size(); ++i)
        EXPECT_EQ(Address(objects[i]), Address(objects[i - 1]) + objectSlot);
    EXPECT_EQ(Detail::SceneObjectSlots().For(sizeof(Heavy)).LiveCount(), 0U);

    // A destroyed behaviour's slot goes to the next of its kind, and to no other.
    SceneObject& holder = SceneObject::Create("Holder");
    // Once the holder is destroyed this pointer serves only for comparing addresses and must not
    // be followed.
    const Heavy* gone = &holder.Add<Heavy>();
    holder.Destroy();
    Step();
    EXPECT_NE(static_cast<const Behaviour*>(&SceneObject::Create("Other").Add<Heavier>()),
              static_cast<const Behaviour*>(gone));
    EXPECT_EQ(&SceneObject::Create("Next").Add<Heavy>(), gone);
}

#endif

TEST_F(SlotPoolSceneTest, EveryBehaviourIsAlignedAsItsClassAsks) {
    SceneObject& object = SceneObject::Create("Aligned");
    // One address may be aligned by chance: a multiple of 64 is a multiple of 256 one time in
    // four. Forty rounds rule that out.
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(Address(&object.Add<Heavy>()) % alignof(std::max_align_t), 0U);
        ASSERT_EQ(Address(&object.Add<LineBehaviour>()) % 64, 0U);
        ASSERT_EQ(Address(&object.Add<PageBehaviour>()) % 256, 0U);
    }
    // Freed by their own pool or by the heap, as they came.
    object.DestroyImmediately();
}

TEST(SlotPoolAppTest, AnApplicationThatEndsGivesBackEverySlot) {
    // Earlier tests in the process may have left slots live, so the end is compared with these
    // counts and not with zero.
    const std::size_t objectsBefore = Detail::SceneObjectSlots().LiveCount();
    const std::size_t behavioursBefore = Detail::BehaviourSlots().LiveCount();
    {
        Application application({.contentFolder = ShippedContent(), .printLevel = LogLevel::Warning});
        Service<ContentLibrary>().Supply("scenes/Test", R"({"objects": [
            {"name": "A", "behaviours": {"Heavy": {}}, "children": [{"name": "B", "behaviours": {"Heavier": {}}}]}]})");
        application.LoadScene("Test");
        application.RunFrame();
        Service<ContentLibrary>().Supply("templates/Copied", R"({"behaviours": {"Heavier": {}}})");
        for (int i = 0; i < 100; ++i) LoadTemplate("Copied").Instantiate().Destroy();
        // These hundred stay alive, unlike those above. With A and B from the scene that makes at
        // least 102 objects and 102 behaviours, just over the bounds below.
        for (int i = 0; i < 100; ++i) LoadTemplate("Copied").Instantiate();
        application.RunFrame();
        EXPECT_GT(Detail::SceneObjectSlots().LiveCount(), objectsBefore + 100);
        EXPECT_GT(Detail::BehaviourSlots().LiveCount(), behavioursBefore + 100);
    }
    // The application's destructor has run at the brace above, so whatever it still held must be
    // back by now.
    EXPECT_EQ(Detail::SceneObjectSlots().LiveCount(), objectsBefore);
    EXPECT_EQ(Detail::BehaviourSlots().LiveCount(), behavioursBefore);
}

}  // namespace
}  // namespace Engine
