#pragma once

// How a change of an entity reaches groups and collectors. It runs for every write of every frame, so it is inline,
// but only for the two files that make such changes.

#include "engine/ecs/collector.h"
#include "engine/ecs/group.h"

namespace Engine {

inline void Collector::Collect(Entity& entity) {
    if (entity._slot >= _isCollected.size()) [[unlikely]]
        MakeRoomFor(entity);
    if (_isCollected[entity._slot] == Mark::Collected) return;
    _isCollected[entity._slot] = Mark::Collected;
    ++entity._holders;
    _entities.push_back(&entity);
    *_collected = 1;
}

inline void AnyGroup::Join(Entity& entity) {
    if (entity._slot >= _placeOf.size()) [[unlikely]]
        _placeOf.resize(entity._slot + 1, kNoPlace);
    ++_count;
    if (_freePlaces.empty()) {
        _placeOf[entity._slot] = static_cast<std::uint32_t>(_places.size());
        _places.push_back(&entity);
        return;
    }
    _placeOf[entity._slot] = _freePlaces.back();
    _places[_freePlaces.back()] = &entity;
    _freePlaces.pop_back();
}

inline void AnyGroup::Leave(Entity& entity) {
    const std::uint32_t place = std::exchange(_placeOf[entity._slot], kNoPlace);
    if (--_count == 0) {
        _places.clear();
        _freePlaces.clear();
    } else {
        _places[place] = nullptr;
        _freePlaces.push_back(place);
    }
    for (Collector* collector : _removedCollectors) collector->Collect(entity);
}

inline void AnyGroup::HandleAdded(Entity& entity) {
    const bool isMember = Contains(entity);
    if (!_matcher.Matches(entity)) {
        if (isMember) Leave(entity);
        return;
    }
    if (!isMember) Join(entity);
    for (Collector* collector : _addedCollectors) collector->Collect(entity);
}

inline void AnyGroup::HandleRemoved(Entity& entity) {
    // Membership can change either way: the component may have been an excluded one.
    if (Contains(entity) != _matcher.Matches(entity)) HandleAdded(entity);
}

inline void AnyGroup::HandleReplaced(Entity& entity) {
    if (_addedCollectors.empty() || !Contains(entity)) return;
    for (Collector* collector : _addedCollectors) collector->Collect(entity);
}

inline void AnyGroup::HandleDestroyed(Entity& entity) {
    if (Contains(entity)) Leave(entity);
}

}  // namespace Engine
