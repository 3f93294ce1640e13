#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ecs/entity.h"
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
    /// From now on `flag` is 1 while anything is collected, and 0 once the collector has been emptied. It may be 1
    /// for a while when nothing is, never 0 when something is.
    void TellInto(std::uint8_t& flag) {
        _collected = &flag;
        flag = _entities.empty() ? 0 : 1;
    }
    /// Hands over what was collected and starts again. `entities` keeps, in order, those that pass `keep`, and the
    /// number of them is returned. Each is let go of as it is asked about; should `keep` throw, so are the rest.
    template <class Keep>
    std::size_t Drain(std::vector<Entity*>& entities, const Keep& keep) {
        entities.clear();
        entities.swap(_entities);
        *_collected = 0;
        std::size_t kept = 0;
        std::size_t next = 0;
        try {
            for (; next < entities.size(); ++next) {
                Entity* entity = entities[next];
                LetGo(*entity);
                if (keep(std::as_const(*entity))) entities[kept++] = entity;
            }
        } catch (...) {
            while (++next < entities.size()) LetGo(*entities[next]);
            throw;
        }
        return kept;
    }

private:
    friend class AnyGroup;
    friend class Entity;

    enum class Mark : std::uint8_t { None, Collected };

    void Collect(Entity& entity);
    /// Kept out of `Collect`, which is small enough to be inlined only without it.
    void MakeRoomFor(const Entity& entity);
    /// The group goes with its context, and so do the collected entities.
    void Forget(const AnyGroup& group);
    /// The collectors that a replacement reaches directly when `group` is of one component; otherwise null.
    static std::vector<Collector*>* ReplacedCollectorsOf(const AnyGroup& group);
    void StopReplacements(const AnyGroup& group);
    void Release();
    void LetGo(Entity& entity) {
        _isCollected[entity._slot] = Mark::None;
        --entity._holders;
    }

    std::vector<Entity*> _entities;
    std::vector<Mark> _isCollected;  ///< By entity slot.
    std::uint8_t _unheard = 0;
    std::uint8_t* _collected = &_unheard;  ///< See `TellInto`.
    std::vector<AnyGroup*> _groups;
};

}  // namespace Engine
