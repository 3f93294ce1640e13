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
    std::size_t size() const { return _listeners.size(); }
    bool empty() const { return _listeners.empty(); }
    /// Keeps the memory, for the next entity that takes this place.
    void clear() { _listeners.clear(); }

private:
    friend class Entity;
    friend class EventSystem;

    void Append(AnyListener listener);
    void RemoveFirst(AnyListener listener);
    AnyListener TakeFirst();

    std::vector<AnyListener> _listeners;
};

/// The value of a listener component. The type keeps the listeners of one event off the list of another.
template <class Interface>
struct ListenerList : AnyListenerList {};

}  // namespace Engine
