/*
 * Copies a group's members into snapshots, which later changes to the group do not touch, and
 * looks up single members. `_places` may have null holes, which the readers here skip. Snapshots
 * take their buffers from the context's spares when there are some, and hand them back when they
 * die.
 */
#include "engine/ecs/group.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/ecs/collector.h"
#include "engine/ecs/context.h"

namespace Engine {

GroupSnapshot::GroupSnapshot(const AnyGroup& group) : _context(&group._context) {
    if (group.empty()) return;
    if (auto& spare = _context->_spareSnapshots; !spare.empty()) {
        _entities = std::move(spare.back());
        spare.pop_back();
    }
    _entities.assign(group._places.begin(), group._places.end());
    if (!group._freePlaces.empty()) std::erase(_entities, nullptr);
}

GroupSnapshot::GroupSnapshot(GroupSnapshot&& other) noexcept = default;
GroupSnapshot& GroupSnapshot::operator=(GroupSnapshot&& other) noexcept = default;

GroupSnapshot::~GroupSnapshot() {
    // An empty or moved-from snapshot has no entities and returns nothing.
    if (!_entities.empty()) _context->_spareSnapshots.push_back(std::move(_entities));
}

AnyGroup::AnyGroup(Context& context, const AnyMatcher& matcher) : _context(context), _matcher(matcher) {}

AnyGroup::~AnyGroup() {
    for (Collector* collector : _addedCollectors) collector->Forget(*this);
    for (Collector* collector : _removedCollectors) collector->Forget(*this);
}

Entity* AnyGroup::First() const {
    for (Entity* member : _places) {
        if (member != nullptr) return member;
    }
    return nullptr;
}

Entity* AnyGroup::GetSingleEntity() const {
    // Tests the count and not the size of `_places`, which may include holes. With no members the
    // result is null.
    if (_count > 1) {
        throw EntityError(fmt::format("Expected a single {} entity of {}, but there are {}", _context.name(),
                                      _matcher.ToString(_context.componentTypes()), _count));
    }
    return First();
}

}  // namespace Engine
