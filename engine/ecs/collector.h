#pragma once

#include <cstdint>
#include <vector>

#include "engine/ecs/matcher.h"

namespace Engine {

class AnyGroup;

enum class GroupEvent { Added, Removed, AddedOrRemoved };

/// When a reactive system collects an entity.
template <class E>
struct Trigger {
    Matcher<E> matcher;
    GroupEvent event;
};

/// Collects when a named component is added or replaced and the entity then matches.
template <class E>
Trigger<E> Added(const Matcher<E>& matcher) {
    return {matcher, GroupEvent::Added};
}

/// Collects when the entity stops matching, by destruction too; never on a replacement.
template <class E>
Trigger<E> Removed(const Matcher<E>& matcher) {
    return {matcher, GroupEvent::Removed};
}

template <class E>
Trigger<E> AddedOrRemoved(const Matcher<E>& matcher) {
    return {matcher, GroupEvent::AddedOrRemoved};
}

/// Gathers the entities that changed, each once, in the order of first collection. An entity stays collected, and is
/// kept from recycling, whatever happens to it afterwards.
class Collector {
public:
    Collector();
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;
    ~Collector();

    void Watch(AnyGroup& group, GroupEvent event);

    bool empty() const { return _entities.empty(); }
    /// Replaces the contents of `entities` with what was collected, and starts again.
    void Drain(std::vector<Entity*>& entities);

private:
    friend class AnyGroup;
    friend class Entity;

    enum class Mark : std::uint8_t { None, Collected };

    void Collect(Entity& entity);
    /// The group goes with its context, and so do the collected entities.
    void Forget(const AnyGroup& group);
    /// The collectors that a replacement reaches directly when `group` is of one component; otherwise null.
    static std::vector<Collector*>* ReplacedCollectorsOf(const AnyGroup& group);
    void StopReplacements(const AnyGroup& group);
    void Release();

    std::vector<Entity*> _entities;
    std::vector<Mark> _isCollected;  ///< By entity slot.
    std::vector<AnyGroup*> _groups;
};

}  // namespace Engine
