/*
 * Finds the root for spawned objects and its named containers, and caches both in a service shared
 * by all callers.
 */
#include "game/core/instance_heap.h"

#include <map>

#include "engine/scene/scene.h"

const RegisterBehaviour<InstanceHeap> kInstanceHeap("InstanceHeap");

namespace {

struct HeapCache {
    Ref<SceneObject> _parent;
    std::map<std::string, Ref<SceneObject>, std::less<>> _dictionary;
};

}  // namespace

SceneObject* InstanceHeap::Parent() {
    Ref<SceneObject>& root = Service<HeapCache>()._parent;
    // The search runs again once the cached root is gone; the scene must then hold an
    // InstanceHeap.
    if (!root) root = FindObjectOfType<InstanceHeap>()->Object();
    return root.Get();
}

SceneObject* InstanceHeap::ParentInside(std::string_view name) {
    auto& containers = Service<HeapCache>()._dictionary;
    const auto known = containers.find(name);
    // A container that has been destroyed counts as unknown, and its entry is replaced below.
    if (known != containers.end() && known->second) return known->second.Get();

    SceneObject& container = SceneObject::Create(std::string(name), Parent());
    containers[container.Name()] = container;
    return &container;
}
