#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/scene/cache_line.h"
#include "engine/scene/ref.h"
#include "engine/scene/slot_pool.h"

namespace Engine {

class Behaviour;
class Fields;
class SceneObject;

namespace Detail {

SlotPools& BehaviourSlots();

}  // namespace Detail

/// The steps of a frame in which active behaviours are called, in their order.
enum class Phase { FixedUpdate, Update, Animate, LateUpdate, Gui };
inline constexpr std::size_t kPhaseCount = 5;

/// What the engine knows of a class of behaviours.
struct BehaviourType {
    /// The name in content files; empty for a class that is not registered.
    std::string_view name;
    std::unique_ptr<Behaviour> (*create)();
    /// The phases whose hooks the class overrides. It costs nothing in the others.
    std::array<bool, kPhaseCount> phases;
};

/// A part of a scene object. Subclasses override the hooks they need; hooks that take part in a frame are called only
/// while the behaviour is enabled and its object active.
class Behaviour : public Trackable {
public:
    virtual ~Behaviour() = default;

    /// Behaviours of one size lie together, in the order in which they were made.
    static void* operator new(std::size_t size) { return Detail::BehaviourSlots().Take(size); }
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return Detail::BehaviourSlots().Take(size, alignment);
    }
    static void operator delete(void* slot, std::size_t size) { Detail::BehaviourSlots().Give(slot, size); }
    static void operator delete(void* slot, std::size_t size, std::align_val_t alignment) {
        Detail::BehaviourSlots().Give(slot, size, alignment);
    }

    SceneObject& Object() const { return *_object; }
    const BehaviourType& GetType() const { return *_type; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// True between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return _live; }

    /// Names the fields that content sets and that instantiating copies. Call the base class's first.
    virtual void Describe(Fields& /*fields*/) {}

    /// Once, when the object enters the scene, active or not. Its fields are set and the rest of its tree exists.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before the first `Update` for which the behaviour is active.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    /// After the tweens: the step of animators and particles.
    virtual void Animate() {}
    virtual void LateUpdate() {}
    virtual void OnGui() {}
    virtual void OnDisable() {}
    /// At the end of the frame in which the object was destroyed, if the behaviour ever woke.
    virtual void OnDestroy() {}

    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// At the quit; and each time that a page is hidden, as the browser may drop it then without a quit.
    virtual void OnApplicationQuit() {}

protected:
    /// A resting behaviour keeps its place in the phase's order but is not called there until it wakes. For one that
    /// has nothing to do in most frames, as an effect that is not playing: a crowd holds thousands of those.
    void Rest(Phase phase) { SetResting(phase, true); }
    void Wake(Phase phase) { SetResting(phase, false); }

private:
    friend class Scene;
    friend class SceneObject;

    /// Calls `OnEnable` or `OnDisable` if the behaviour's state asks for it.
    void RefreshLiveness();
    void SetResting(Phase phase, bool resting);

    SceneObject* _object = nullptr;
    const BehaviourType* _type = nullptr;
    /// Where the behaviour stands in each phase's list while it is live.
    std::array<std::uint32_t, kPhaseCount> _phaseSlots{};
    std::array<bool, kPhaseCount> _resting{};
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _live = false;
};

// A behaviour's own state fits one cache line (64 bytes on the desktop, 52 in the browser, whose pointers are 4 bytes),
// so that a subclass that starts on a line has its own fields from the next: on the desktop, but for first fields of
// a byte or two, which the compilers put in the padding at the end of the behaviour's line; in the browser they
// begin in that line.
static_assert(sizeof(Behaviour) <= kCacheLine);

namespace Detail {

using InheritedHook = void (Behaviour::*)();

/// A hook counts as overridden unless `T` plainly inherits it; a private override fails the test as well.
template <class T>
inline BehaviourType behaviourType{{}, []() -> std::unique_ptr<Behaviour> { return std::make_unique<T>(); },
                                   // clang-format off
    {!requires { { &T::FixedUpdate } -> std::same_as<InheritedHook>; },
     !requires { { &T::Update } -> std::same_as<InheritedHook>; },
     !requires { { &T::Animate } -> std::same_as<InheritedHook>; },
     !requires { { &T::LateUpdate } -> std::same_as<InheritedHook>; },
     !requires { { &T::OnGui } -> std::same_as<InheritedHook>; }}};
// clang-format on

void AddBehaviourType(BehaviourType& type, std::string_view name);

}  // namespace Detail

/// Lets content name the behaviour `T`. Put one beside the class, in its source file:
///
///     const RegisterBehaviour<MoneyView> kMoneyView("MoneyView");
template <class T>
struct RegisterBehaviour {
    explicit RegisterBehaviour(std::string_view name) { Detail::AddBehaviourType(Detail::behaviourType<T>, name); }
};

/// The registered class of that name, or null.
const BehaviourType* FindBehaviourType(std::string_view name);

}  // namespace Engine
