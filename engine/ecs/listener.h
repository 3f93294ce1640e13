#pragma once

#include <concepts>
#include <cstddef>
#include <vector>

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

/// Listeners in the order of registration. One that was added twice is there twice.
class AnyListenerList {
public:
    std::size_t size() const { return _hasFirst ? 1 + _rest.size() : 0; }
    bool empty() const { return !_hasFirst; }
    /// Keeps the memory, for the next entity that takes this place.
    void clear() { Truncate(0); }

private:
    friend class Entity;
    friend class EventSystem;

    void Append(AnyListener listener);
    void RemoveFirst(AnyListener listener);
    AnyListener TakeFirst();
    /// Replaces the contents of `copy` with the listeners.
    void CopyTo(std::vector<AnyListener>& copy) const;

    AnyListener& At(std::size_t index) { return index == 0 ? _first : _rest[index - 1]; }
    /// Moves the later listeners up.
    void Erase(std::size_t index);
    void Truncate(std::size_t size);

    // Nearly every list holds one listener, and an event reads the list of every entity that it concerns: the first
    // stands in the list itself, and only the others in the heap.
    AnyListener _first;
    std::vector<AnyListener> _rest;
    bool _hasFirst = false;
};

/// The value of a listener component. The type keeps the listeners of one event off the list of another.
template <class Interface>
struct ListenerList : AnyListenerList {};

}  // namespace Engine
