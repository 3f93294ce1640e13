#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/scene/layers.h"

/// Questions to the scene's solid colliders. Answers depend only on the order in which those became active.
namespace Engine::Physics {

struct RaycastHit {
    Ref<BoxCollider> collider;
    Vector3 point;
    float distance = 0;
};

/// The nearest collider that the ray enters.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                  LayerMask layers = LayerMask::All());

/// The colliders that the sphere touches, oldest first. The pointers are good until the end of the frame.
std::vector<BoxCollider*> OverlapSphere(Vector3 center, float radius, LayerMask layers = LayerMask::All());

}  // namespace Engine::Physics
