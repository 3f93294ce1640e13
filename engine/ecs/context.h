#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/ecs/entity.h"
#include "engine/ecs/group.h"
#include "engine/scene/ref.h"

namespace Engine {

/// Owns the entities of one kind, their component values and their groups. The generated class of each context adds
/// the accessors of its unique components.
class Context : public Trackable {
public:
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    virtual ~Context();

    std::string_view name() const { return _name; }
    /// The registry, in index order.
    std::span<const ComponentType> componentTypes() const { return _types; }
    int totalComponents() const { return static_cast<int>(_types.size()); }
    /// The index of the component with this name ("HashCode").
    std::optional<int> FindComponent(std::string_view name) const;
    /// The index of the component with this full class name ("Core.Common.HashCodeComponent").
    std::optional<int> FindComponentByFullName(std::string_view fullName) const;

    Entity& CreateEntity();
    /// The number of entities that are not destroyed.
    int count() const { return _count; }
    /// The entities that are not destroyed, oldest first.
    std::vector<Entity*> GetEntities() const;
    /// Equal matchers share one group, which lives as long as the context.
    AnyGroup& GetGroup(const AnyMatcher& matcher);
    /// The group of the entities that have one component.
    AnyGroup& GetGroup(int component);

    /// Makes the destroyed entities that nothing holds available again. Plain references to them end here.
    void RecycleEntities();
    /// Destroys every entity and counts creation indices from 0 again.
    void Reset();

protected:
    Context(std::string_view name, std::span<const ComponentType> types);

    /// From now on at most one entity has each value of this one-integer component.
    void AddPrimaryIndex(int component);
    Entity* FindByKey(int component, int key) const;

    /// Needed once for each component that the functions below are asked about.
    void AddUniqueComponent(int component) { GetGroup(component); }
    /// Null when there is none; throws when there are several.
    Entity* UniqueEntity(int component) const;
    /// Throws unless there is exactly one.
    Entity& RequiredUniqueEntity(int component) const;
    /// A new entity for a unique component; throws when there is one already.
    Entity& CreateUniqueEntity(int component);
    /// True creates the entity; false destroys it, with all that it carries.
    void WriteUniqueFlag(int component, bool value);

private:
    friend class Collector;
    friend class ComponentJson;
    friend class Entity;
    friend class GroupSnapshot;

    class Block;

    /// The context owns both results.
    virtual Entity* NewEntity() = 0;
    virtual AnyGroup* NewGroup(const AnyMatcher& matcher) = 0;

    void Grow();
    AnyGroup& AddGroup(const AnyMatcher& matcher);
    void AllocatePage(const Entity& entity, int component);
    void Retire(Entity& entity) {
        --_count;
        _destroyed.push_back(&entity);
    }

    std::string_view _name;
    std::span<const ComponentType> _types;
    std::vector<ComponentState> _components;
    std::vector<std::unique_ptr<Entity>> _entities;  ///< By slot, destroyed ones included.
    std::vector<std::unique_ptr<Block>> _blocks;
    std::vector<std::unique_ptr<AnyGroup>> _groups;
    std::vector<Entity*> _destroyed;
    std::vector<Entity*> _reusable;
    std::vector<std::vector<Entity*>> _spareSnapshots;
    int _count = 0;
    int _nextCreationIndex = 0;
};

template <class E>
class ContextOf : public Context {
public:
    E& CreateEntity() { return static_cast<E&>(Context::CreateEntity()); }
    Group<E>& GetGroup(const Matcher<E>& matcher) { return static_cast<Group<E>&>(Context::GetGroup(matcher)); }

protected:
    using Context::Context;
};

/// Recycles the entities of every context when the frame ends.
class EntityRecycler {
public:
    void Add(Context& context);
    void Recycle();

private:
    std::vector<Ref<Context>> _contexts;
};

}  // namespace Engine
