#pragma once

#include <array>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/roster.h"

namespace Engine {

/// The active colliders, reached by `Service<Colliders>()`.
class Colliders : public Roster<BoxCollider> {
public:
    /// Replaces `footprints` with those of the solid colliders on `layers` that reach between the two heights.
    /// This is asked in every frame and must not visit a thousand ground tiles to find ten walls, so it sorts the
    /// colliders by layer when one comes or goes, and sees a change of layer only then.
    void CollectFootprints(LayerMask layers, float low, float high, std::vector<Footprint>& footprints);

private:
    void SortByLayer();

    std::array<std::vector<const BoxCollider*>, 32> _byLayer;
    unsigned _sortedRevision = 0;
};

}  // namespace Engine
