#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/ecs/entity.h"
#include "engine/ecs/matcher.h"

namespace Engine {

class AnyGroup;
class Collector;

/// A copy of a group's members, in memory borrowed from the context, and a position in it.
class GroupSnapshot {
public:
    explicit GroupSnapshot(const AnyGroup& group);
    GroupSnapshot(GroupSnapshot&& other) noexcept;
    GroupSnapshot& operator=(GroupSnapshot&& other) noexcept;
    ~GroupSnapshot();

    bool operator==(std::default_sentinel_t /*end*/) const { return _position == _entities.size(); }

protected:
    Context* _context;
    std::vector<Entity*> _entities;
    std::size_t _position = 0;
};

template <class E>
class GroupIterator : public GroupSnapshot {
public:
    using value_type = E;
    using difference_type = std::ptrdiff_t;

    using GroupSnapshot::GroupSnapshot;

    E& operator*() const { return static_cast<E&>(*_entities[_position]); }
    GroupIterator& operator++() {
        ++_position;
        return *this;
    }
    void operator++(int) { ++_position; }
};

/// The entities that fit a matcher, always current. They stand in the order in which they joined, except that a joiner
/// takes the place most recently freed by a leaver; an emptied group starts afresh. Game rules break ties by this
/// order.
class AnyGroup {
public:
    AnyGroup(Context& context, const AnyMatcher& matcher);
    AnyGroup(const AnyGroup&) = delete;
    AnyGroup& operator=(const AnyGroup&) = delete;
    virtual ~AnyGroup();

    const AnyMatcher& matcher() const { return _matcher; }
    int count() const { return _count; }
    bool empty() const { return _count == 0; }
    bool Contains(const Entity& entity) const {
        return entity._slot < _placeOf.size() && _placeOf[entity._slot] != kNoPlace;
    }

    /// The first member, or null.
    Entity* First() const;
    /// The only member, or null; throws when there are several.
    Entity* GetSingleEntity() const;

    GroupIterator<Entity> begin() const { return GroupIterator<Entity>(*this); }
    std::default_sentinel_t end() const { return {}; }

protected:
    /// Null where a leaver's place is free.
    std::vector<Entity*> _places;

private:
    friend class Collector;
    friend class Context;
    friend class Entity;
    friend class GroupSnapshot;

    static constexpr std::uint32_t kNoPlace = UINT32_MAX;

    void HandleAdded(Entity& entity);
    void HandleRemoved(Entity& entity);
    void HandleReplaced(Entity& entity);
    void HandleDestroyed(Entity& entity);
    void Join(Entity& entity);
    void Leave(Entity& entity);

    std::vector<std::uint32_t> _placeOf;  ///< By entity slot.
    std::vector<Collector*> _addedCollectors;
    std::vector<Collector*> _removedCollectors;
    std::vector<std::uint32_t> _freePlaces;
    int _count = 0;
    Context& _context;
    AnyMatcher _matcher;
};

/// `for (GameEntity& unit : group)` walks a snapshot, so the body may change the group in any way. An entity that
/// leaves or is destroyed meanwhile is still visited.
template <class E>
class Group final : public AnyGroup {
public:
    using AnyGroup::AnyGroup;

    GroupIterator<E> begin() const { return GroupIterator<E>(*this); }

    E* First() const { return static_cast<E*>(AnyGroup::First()); }
    E* GetSingleEntity() const { return static_cast<E*>(AnyGroup::GetSingleEntity()); }

    /// The first member that passes the test, or null. It takes no snapshot, so the test may only read.
    template <class Test>
    E* Find(Test&& test) const {
        for (Entity* member : _places) {
            if (member != nullptr && test(std::as_const(static_cast<E&>(*member)))) return static_cast<E*>(member);
        }
        return nullptr;
    }

    /// Refills `buffer` with the members, for code that sorts or indexes them.
    std::vector<E*>& GetEntities(std::vector<E*>& buffer) const {
        buffer.clear();
        for (Entity* member : _places) {
            if (member != nullptr) buffer.push_back(static_cast<E*>(member));
        }
        return buffer;
    }
    std::vector<E*> GetEntities() const {
        std::vector<E*> entities;
        GetEntities(entities);
        return entities;
    }
};

}  // namespace Engine
