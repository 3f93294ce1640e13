#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace Engine {
namespace Detail {

/// Names one life of a `Trackable`: its slot's generation moves on when it dies.
struct LifeToken {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

/// The present generation of every slot. Slot 0 belongs to the empty reference and never matches.
extern const std::uint32_t* lifeGenerations;

[[noreturn]] void ThrowEmptyRef();

}  // namespace Detail

/// While one lives, the trackables made take their life slots from runs kept for `kind`, so that the lives of objects
/// of one kind lie together in the table: a walk over many of them then checks a line of lives at a time, not one
/// line for each. Only where a life lies changes, never what it means.
class LifeKindScope {
public:
    explicit LifeKindScope(const void* kind);
    ~LifeKindScope();
    LifeKindScope(const LifeKindScope&) = delete;
    LifeKindScope& operator=(const LifeKindScope&) = delete;

private:
    const void* _outer;
};

/// The base of everything that a `Ref` can point at.
class Trackable {
public:
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

protected:
    Trackable();
    ~Trackable();

private:
    template <class>
    friend class Ref;

    Detail::LifeToken _life;
};

namespace Detail {

template <class U, class T>
concept TrackedAs = std::derived_from<U, Trackable> && std::convertible_to<U*, T*>;

template <class U, class T>
concept NarrowerThan = !std::same_as<U, T> && std::convertible_to<U*, T*>;

}  // namespace Detail

/// A weak reference: it tests false once its target is freed, and using it then throws. `T` may be incomplete, and may
/// be an interface of the tracked class.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <Detail::TrackedAs<T> U>
    Ref(U* target) : _target(target) {
        if (target) _life = static_cast<const Trackable*>(target)->_life;
    }

    template <Detail::TrackedAs<T> U>
    Ref(U& target) : Ref(&target) {}

    template <Detail::NarrowerThan<T> U>
    Ref(const Ref<U>& other) : _target(other.Get()), _life(other._life) {}

    /// The target, or null.
    T* Get() const { return Detail::lifeGenerations[_life.slot] == _life.generation ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T& operator*() const { return *operator->(); }
    T* operator->() const {
        T* target = Get();
        if (!target) Detail::ThrowEmptyRef();
        return target;
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    template <class>
    friend class Ref;

    T* _target = nullptr;
    Detail::LifeToken _life;
};

}  // namespace Engine
