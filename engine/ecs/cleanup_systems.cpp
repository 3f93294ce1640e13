/*
 * Keeps the group of one component, fetched at construction, and on Cleanup strips that component
 * from the members or destroys them; the context owns the group and must outlive the systems.
 */
#include "engine/ecs/cleanup_systems.h"

namespace Engine {

RemoveComponentSystem::RemoveComponentSystem(Context& context, int component)
    : _holders(context.GetGroup(component)), _component(component) {}

void RemoveComponentSystem::Cleanup() {
    if (_holders.empty()) return;
    for (Entity& entity : _holders) entity.RemoveComponent(_component);
}

DestroyHoldersSystem::DestroyHoldersSystem(Context& context, int component) : _holders(context.GetGroup(component)) {}

void DestroyHoldersSystem::Cleanup() {
    if (_holders.empty()) return;
    for (Entity& entity : _holders) entity.Destroy();
}

}  // namespace Engine
