#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class Collector;

/// One rule of the game. Derive from the kind that fits, and override a further pass where a system needs two.
class System {
public:
    System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    virtual ~System();

    /// Once, before the first frame's execute pass.
    virtual void Initialize();
    /// Every frame.
    virtual void Execute();
    /// Every frame, after all systems have executed.
    virtual void Cleanup();
    /// Once, when the game ends.
    virtual void TearDown();
};

class InitializeSystem : public System {
public:
    void Initialize() override = 0;
};

class ExecuteSystem : public System {
public:
    void Execute() override = 0;
};

class CleanupSystem : public System {
public:
    void Cleanup() override = 0;
};

class TearDownSystem : public System {
public:
    void TearDown() override = 0;
};

namespace Detail {

/// The passes in which a class of systems has work to do.
struct Passes {
    bool initialize;
    bool execute;
    bool cleanup;
    bool tearDown;
};

using InheritedPass = void (System::*)();

/// The collector whose emptiness makes a system's execute pass do nothing, or null where it has none.
template <class T>
Collector* CollectorOf(T& system) {
    if constexpr (requires { system.ExecutesOnlyWhatIsCollected(); }) {
        return &system.ExecutesOnlyWhatIsCollected();
    } else {
        return nullptr;
    }
}

/// A pass counts as overridden unless `T` plainly inherits it; a private override fails the test as well.
// clang-format off
template <class T>
inline constexpr Passes kPassesOf = {
    .initialize = !requires { { &T::Initialize } -> std::same_as<InheritedPass>; },
    .execute    = !requires { { &T::Execute }    -> std::same_as<InheritedPass>; },
    .cleanup    = !requires { { &T::Cleanup }    -> std::same_as<InheritedPass>; },
    .tearDown   = !requires { { &T::TearDown }   -> std::same_as<InheritedPass>; }};
// clang-format on

}  // namespace Detail

/// A group of systems. Each pass visits the children in the order in which they were added, depth first.
class Systems : public System {
public:
    Systems();
    ~Systems() override;

    /// Builds a child in place. It is called only in the passes that it overrides.
    template <class T, class... Arguments>
    Systems& Add(Arguments&&... arguments) {
        // A bare pointer, since a smart pointer for each of a thousand system types is slow to compile.
        auto* child = new T(static_cast<Arguments&&>(arguments)...);
        return Adopt(child, Detail::kPassesOf<T>, Detail::CollectorOf(*child));
    }

    /// The number of direct children.
    int count() const { return static_cast<int>(_children.size()); }

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;
    void TearDown() override;

private:
    Systems& Adopt(System* child, Detail::Passes passes, Collector* collector);

    /// Whether each collector of the children has collected anything, side by side, so that the execute pass can
    /// pass over those that have nothing without touching them: after a picture little of a frame's memory is still
    /// in the processor's caches, and reading each of hundreds of systems afresh, to find most with nothing to do, is
    /// much of what the frame then costs. It outlives the children, whose collectors point into it.
    std::vector<std::uint8_t> _collected;
    std::vector<Collector*> _collectors;
    std::vector<std::unique_ptr<System>> _children;
    std::vector<System*> _initializing;
    std::vector<System*> _executing;
    /// For each of `_executing`, its place in `_collected`, or -1 where it executes every frame.
    std::vector<int> _executingCollected;
    std::vector<System*> _cleaning;
    std::vector<System*> _tearingDown;
};

/// The group of systems that make up one feature. A name is only for the reader.
class Feature : public Systems {
public:
    Feature() = default;
    explicit Feature(std::string_view /*name*/) {}
};

}  // namespace Engine
