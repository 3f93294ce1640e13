/*
 * Answers ray and sphere queries by testing the members of the shared Colliders service one after
 * another, keeping those that are solid and on a wanted layer.
 */
#include "engine/physics/physics.h"

#include "engine/app/service.h"
#include "engine/physics/colliders.h"
#include "engine/scene/scene_object.h"

namespace Engine::Physics {

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    std::optional<RaycastHit> nearest;
    for (BoxCollider* collider : Service<Colliders>().Members()) {
        if (!layers.Contains(collider->Object().Layer())) continue;
        const std::optional<float> distance = collider->Raycast(ray);
        // A hit at exactly maxDistance still counts. Of two at equal distance the earlier member
        // stays, as only a strictly nearer one replaces it.
        if (!distance || *distance > maxDistance || (nearest && *distance >= nearest->distance)) continue;
        // Only a solid collider is stored, so one that is not solid cannot hide a solid one behind
        // it.
        if (collider->IsSolid()) nearest = {collider, ray.GetPoint(*distance), *distance};
    }
    return nearest;
}

std::vector<BoxCollider*> OverlapSphere(Vector3 center, float radius, LayerMask layers) {
    std::vector<BoxCollider*> touched;
    for (BoxCollider* collider : Service<Colliders>().Members()) {
        if (!layers.Contains(collider->Object().Layer())) continue;
        // Comparing squares spares a root: with radius 2, a squared distance of 4 still touches.
        if (collider->SquaredDistanceTo(center) <= radius * radius && collider->IsSolid()) touched.push_back(collider);
    }
    return touched;
}

}  // namespace Engine::Physics
