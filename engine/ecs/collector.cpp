/*
 * Enters a collector in the lists of the groups it watches and takes it out again. For a group of
 * a single component Watch also uses that component's own list, through which replacements arrive.
 * Letting go of the collected entities lowers their holder counts, without which they could not be
 * recycled.
 */
#include "engine/ecs/collector.h"

#include "engine/ecs/context_storage.h"
#include "engine/ecs/group.h"

namespace Engine {

Collector::Collector() = default;

Collector::~Collector() {
    Release();
    for (AnyGroup* group : _groups) {
        std::erase(group->_addedCollectors, this);
        std::erase(group->_removedCollectors, this);
        StopReplacements(*group);
    }
}

void Collector::Watch(AnyGroup& group, GroupEvent event) {
    _groups.push_back(&group);
    if (event != GroupEvent::Removed) {
        group._addedCollectors.push_back(this);
        if (std::vector<Collector*>* replaced = ReplacedCollectorsOf(group)) replaced->push_back(this);
    }
    if (event != GroupEvent::Added) group._removedCollectors.push_back(this);
}

// The group's own lists are left alone, as they go with it. Everything collected is dropped,
// whichever group it came from.
void Collector::Forget(const AnyGroup& group) {
    StopReplacements(group);
    std::erase(_groups, &group);
    Release();
    _entities.clear();
    *_collected = 0;
}

std::vector<Collector*>* Collector::ReplacedCollectorsOf(const AnyGroup& group) {
    if (!group.matcher().IsSingle()) return nullptr;
    return &group._context._components[*group.matcher().allOf().begin()].replacedCollectors;
}

void Collector::StopReplacements(const AnyGroup& group) {
    if (std::vector<Collector*>* replaced = ReplacedCollectorsOf(group)) std::erase(*replaced, this);
}

void Collector::MakeRoomFor(const Entity& entity) {
    _isCollected.resize(entity._slot + 1);
}

void Collector::Release() {
    // The list stays filled; Forget clears it afterwards.
    for (Entity* entity : _entities) LetGo(*entity);
}

}  // namespace Engine
