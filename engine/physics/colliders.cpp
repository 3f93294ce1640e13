/*
 * Gathers footprints from per-layer lists of collider pointers, which are sorted again only when
 * the roster's revision has changed since the last sort.
 */
#include "engine/physics/colliders.h"

#include "engine/scene/scene_object.h"

namespace Engine {

void Colliders::CollectFootprints(LayerMask layers, float low, float high, std::vector<Footprint>& footprints) {
    if (_sortedRevision != Revision()) SortByLayer();
    footprints.clear();
    for (std::size_t layer = 0; layer < _byLayer.size(); ++layer) {
        if (!layers.Contains(static_cast<int>(layer))) continue;
        for (const BoxCollider* collider : _byLayer[layer]) {
            // Tested on every call, since a box can move or shrink without changing the revision.
            if (collider->IsSolid() && collider->ReachesBetween(low, high))
                footprints.push_back(collider->GetFootprint());
        }
    }
}

void Colliders::SortByLayer() {
    for (auto& layer : _byLayer) layer.clear();
    for (const BoxCollider* collider : Members()) {
        // A layer outside 0 to 31 throws here.
        _byLayer.at(static_cast<std::size_t>(collider->Object().Layer())).push_back(collider);
    }
    _sortedRevision = Revision();
}

}  // namespace Engine
