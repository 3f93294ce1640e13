#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/ecs/component_type.h"
#include "engine/ecs/listener.h"

namespace Engine {

class Context;
class Entity;
class SlotPools;
struct ComponentState;

namespace Detail {

SlotPools& EntitySlots();

}  // namespace Detail

/// Hears that an entity was destroyed. By then it has no components left.
class IDestroyListener {
public:
    virtual void OnDestroyEntity(Entity& entity) = 0;

protected:
    ~IDestroyListener() = default;
};

/// What a getter returns: a copy of a plain component, and a reference to one that owns memory (a text, a list, a
/// curve). Both are constant, because a component changes only by being replaced.
template <class Component>
using ComponentView = std::conditional_t<std::is_trivially_copyable_v<Component>, const Component, const Component&>;

/// A set of components, addressed by their indices in the context's registry. The generated class of each context
/// adds the typed accessors. A plain reference is good until the frame ends; keep an `EntityRef` for longer.
class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    /// Entities lie together, in the order in which their contexts grew.
    static void* operator new(std::size_t size);
    static void operator delete(void* slot, std::size_t size);

    /// Counts from 0 in each context; a recycled entity gets a new one.
    int creationIndex() const { return _creationIndex; }
    /// False once destroyed.
    bool isEnabled() const { return _isEnabled; }
    Context& context() const { return *_context; }

    /// Removes every component, then calls the destroy listeners. A second call does nothing.
    void Destroy();
    void AddDestroyListener(Listener<IDestroyListener> listener);
    void RemoveDestroyListener(Listener<IDestroyListener> listener);

    bool HasComponent(int component) const { return (_bits[WordOf(component)] & BitOf(component)) != 0; }
    /// Adds a flag, or a component with default values.
    void AddComponent(int component);
    void RemoveComponent(int component);

    /// "Game entity 7 (Alive, Health)".
    std::string ToString() const;

protected:
    Entity() = default;

    const void* ValueOf(int component, std::size_t size) const {
        if (!HasComponent(component)) [[unlikely]]
            Fail("read", component, "does not have it");
        return _pages[component] + _lane * size;
    }
    void WriteFlag(int component, bool value) {
        if (value != HasComponent(component)) ToggleFlag(component);
    }

    /// These two record the change and return the component's storage, which the caller assigns at once.
    void* PlaceAdded(int component);
    void* PlaceReplaced(int component);

    /// For the one integer of a component that has a primary index.
    void AddKey(int component, int key);
    void ReplaceKey(int component, int key);

    const AnyListenerList& ListenersOf(int component) const;
    void AddListeners(int component, const AnyListenerList& listeners);
    void ReplaceListeners(int component, const AnyListenerList& listeners);
    void AddListener(int component, AnyListener listener);
    void RemoveListener(int component, AnyListener listener, bool removeComponentWhenEmpty);

private:
    friend class AnyEntityRef;
    friend class AnyGroup;
    friend class Collector;
    friend class ComponentJson;
    friend class Context;
    friend class EventSystem;

    static constexpr unsigned kWordBits = 64;
    static constexpr unsigned kWords = kMaxComponents / kWordBits;

    static unsigned WordOf(int component) { return static_cast<unsigned>(component) / kWordBits; }
    static std::uint64_t BitOf(int component) {
        return std::uint64_t{1} << (static_cast<unsigned>(component) % kWordBits);
    }

    [[noreturn]] void Fail(const char* verb, int component, const char* reason) const;
    void ToggleFlag(int component);
    void MarkAdded(int component);
    void* StorageOf(int component);
    void DropValue(int component);
    void DropComponents();

    /// The component pages of this entity's block; its values are the `_lane`th of each page.
    std::byte** _pages = nullptr;
    /// Null when a handle has kept the entity beyond the life of its context.
    Context* _context = nullptr;
    /// The context's, by component; read without passing through the context, since every write needs it.
    const ComponentState* _states = nullptr;
    std::uint32_t _lane = 0;
    /// Dense and unchanged by recycling: groups and collectors index their tables with it.
    std::uint32_t _slot = 0;
    int _holders = 0;
    int _creationIndex = 0;
    /// One bit for each word of `_bits` that has been written, so that destroying visits only those.
    std::uint32_t _usedWords = 0;
    bool _isEnabled = false;
    std::uint64_t _bits[kWords] = {};
    AnyListenerList _destroyListeners;
};

/// The counting behind `EntityRef`.
class AnyEntityRef {
public:
    AnyEntityRef(const AnyEntityRef& other) : AnyEntityRef(other._entity) {}
    AnyEntityRef& operator=(const AnyEntityRef& other);
    ~AnyEntityRef();

protected:
    explicit AnyEntityRef(Entity* entity) : _entity(entity) {
        if (entity != nullptr) ++entity->_holders;
    }

    Entity& Required() const {
        if (_entity == nullptr) [[unlikely]]
            FailEmpty();
        return *_entity;
    }

    Entity* _entity;

private:
    [[noreturn]] static void FailEmpty();
};

/// Keeps an entity from being recycled. It does not keep it from being destroyed: a destroyed entity that is still
/// held has no components and `isEnabled()` is false. Using an empty handle throws.
template <class E>
class EntityRef : public AnyEntityRef {
public:
    EntityRef() : AnyEntityRef(nullptr) {}
    EntityRef(E* entity) : AnyEntityRef(entity) {}
    EntityRef(E& entity) : AnyEntityRef(&entity) {}

    /// Whether it names an entity, destroyed or not.
    explicit operator bool() const { return _entity != nullptr; }
    E* Get() const { return static_cast<E*>(_entity); }
    E& operator*() const { return static_cast<E&>(Required()); }
    E* operator->() const { return &**this; }

    bool operator==(const EntityRef& other) const { return _entity == other._entity; }
};

}  // namespace Engine
