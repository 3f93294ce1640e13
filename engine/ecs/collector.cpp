#include "engine/ecs/collector.h"

#include "engine/ecs/group.h"

namespace Engine {

Collector::Collector() = default;

Collector::~Collector() {
    Release();
    for (AnyGroup* group : _groups) {
        std::erase(group->_addedCollectors, this);
        std::erase(group->_removedCollectors, this);
    }
}

void Collector::Watch(AnyGroup& group, GroupEvent event) {
    _groups.push_back(&group);
    if (event != GroupEvent::Removed) group._addedCollectors.push_back(this);
    if (event != GroupEvent::Added) group._removedCollectors.push_back(this);
}

void Collector::Drain(std::vector<Entity*>& entities) {
    Release();
    entities.clear();
    entities.swap(_entities);
}

void Collector::Forget(const AnyGroup& group) {
    std::erase(_groups, &group);
    Release();
    _entities.clear();
}

void Collector::Release() {
    for (Entity* entity : _entities) {
        _isCollected[entity->_slot] = Mark::None;
        --entity->_holders;
    }
}

}  // namespace Engine
