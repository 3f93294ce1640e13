#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/cache_line.h"
#include "engine/scene/ref.h"

namespace Engine {

/// A weak reference to an object together with the address of one interface that it implements.
class AnyListener {
public:
    AnyListener() = default;
    AnyListener(Trackable* owner, void* implementation) : _owner(owner), _implementation(implementation) {}

    /// The interface, or null once the object is gone.
    void* Get() const { return _owner ? _implementation : nullptr; }

private:
    friend class AnyListenerList;

    Ref<Trackable> _owner;
    void* _implementation = nullptr;
};

/// What `entity.AddHealthListener(this)` makes of its argument.
template <class Interface>
class Listener : public AnyListener {
public:
    template <std::derived_from<Interface> T>
    Listener(T* object) : AnyListener(object, static_cast<Interface*>(object)) {}
    template <std::derived_from<Interface> T>
    Listener(T& object) : Listener(&object) {}
};

/// Listeners in the order of registration. One that was added twice is there twice; one that was already gone is
/// not kept.
class AnyListenerList {
public:
    AnyListenerList() = default;
    AnyListenerList(const AnyListenerList& other) { *this = other; }
    /// Keeps its own memory for the others.
    AnyListenerList& operator=(const AnyListenerList& other);

    std::size_t size() const { return IsEmpty(_first) ? 0 : 1 + (_rest ? _rest->size() : 0); }
    bool empty() const { return IsEmpty(_first); }
    /// Keeps the memory, for the next entity that takes this place.
    void clear() { Truncate(0); }

    /// The `index`th, which may be gone.
    const AnyListener& operator[](std::size_t index) const { return index == 0 ? _first : (*_rest)[index - 1]; }

private:
    friend class Entity;

    void Append(AnyListener listener);
    void RemoveFirst(AnyListener listener);
    AnyListener TakeFirst();

    static bool IsEmpty(const AnyListener& place) { return place._implementation == nullptr; }
    AnyListener& At(std::size_t index) { return index == 0 ? _first : (*_rest)[index - 1]; }
    /// Moves the later listeners up.
    void Erase(std::size_t index);
    void Truncate(std::size_t size);

    // Nearly every list holds one listener, and an event reads the list of every entity that it concerns: the first
    // stands in the list itself, which with the address of the others fills half a cache line (on the desktop; in the
    // browser, whose pointers are 4 bytes, 20 bytes).
    AnyListener _first;
    std::unique_ptr<std::vector<AnyListener>> _rest;
};

static_assert(sizeof(AnyListenerList) == (sizeof(void*) == 8 ? kCacheLine / 2 : 20));

/// The value of a listener component. The type keeps the listeners of one event off the list of another.
template <class Interface>
struct ListenerList : AnyListenerList {};

}  // namespace Engine
