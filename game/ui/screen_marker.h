#pragma once

#include "game/core/prelude.h"

/// Where the marker of a distant target belongs: on the target while that is in view, else where the hero's line to
/// it leaves the screen.
struct MarkerPlace {
    /// Pixels, and the depth in front of the camera.
    Vector3 screenPoint;
    /// The edge of the screen: 0 left, 1 right, 2 bottom, 3 top. It is 0 for a target in view.
    int side = 0;
};

/// Empty while none of `rigs` has the camera that draws the world.
std::optional<MarkerPlace> PlaceMarker(const GameGroup& rigs, Vector3 hero, Vector3 target);

/// Whether the hero now counts as near. `limit` is a squared distance too; exactly on it the answer turns over.
constexpr bool IsNearNow(bool wasNear, float sqrDistance, float limit) {
    return wasNear ? sqrDistance < limit : sqrDistance <= limit;
}

/// The objects of such a marker, on a screen canvas. At rest the arrow points up, and the icon is its child. The root
/// is anchored to the top edge.
class ScreenMarker {
public:
    /// The root goes to the point; the arrow stays below the counters.
    void MoveTo(Vector3 screenPoint, int side) const;
    /// Shrinks the marker away while the hero stands by its target, and brings it back when he leaves.
    void SetNear(bool isNear);

    Ref<SceneObject> root;
    Ref<SceneObject> arrow;
    Ref<SceneObject> icon;

private:
    Tween _shrink;
};
