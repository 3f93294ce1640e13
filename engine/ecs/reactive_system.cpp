#include "engine/ecs/reactive_system.h"

namespace Engine {

CollectingSystem::CollectingSystem() = default;
CollectingSystem::~CollectingSystem() = default;

void CollectingSystem::Execute() {
    if (_collector.empty()) return;
    _collector.Drain(_turn);
    TakeTurn(_turn);
}

}  // namespace Engine
