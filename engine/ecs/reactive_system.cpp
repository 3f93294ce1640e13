/*
 * Defines the collecting system's defaulted constructor and destructor out of line.
 */
#include "engine/ecs/reactive_system.h"

namespace Engine {

CollectingSystem::CollectingSystem() = default;
CollectingSystem::~CollectingSystem() = default;

}  // namespace Engine
