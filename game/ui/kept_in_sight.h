#pragma once

#include <optional>
#include <vector>

#include "engine/camera/screen_projection.h"
#include "engine/math/bounds.h"
#include "engine/math/rect.h"
#include "game/core/prelude.h"

namespace Engine {
class Camera;
}  // namespace Engine

/// Whether two rectangles share more than an edge. One of zero size shares nothing.
constexpr bool Overlap(const Rect& a, const Rect& b) {
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0) return false;
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// What the interface must leave the player to see, as rectangles of the screen: every zone that is shown, with the
/// price or countdown that floats above its pad; the flag; and the front of a battle, which is the enemies and the
/// soldiers who stand close to them. It comes from the entities' boxes and positions, worked out once a frame for all
/// who ask, and only in a frame that asks. The zones are projected again only when the camera, the screen, the set of
/// shown zones or their boxes have changed.
class KeptInSight {
public:
    /// Whether any of it lies under the rectangle, in pixels. Nothing does while no camera draws the world.
    bool Under(const Rect& area);

private:
    void Refresh();
    void ProjectZones(const Engine::ScreenProjection& view, const Engine::Camera& camera, GameContext& game);
    void ProjectFront(const Engine::ScreenProjection& view, GameContext& game);

    /// A zone that is shown, by its entity's creation index, and its box.
    struct ShownZone {
        int id;
        Bounds box;
        bool operator==(const ShownZone&) const = default;
    };

    int _frame = -1;
    /// The zones shown in this frame, and in the one whose view they were projected in.
    std::vector<ShownZone> _zones;
    std::vector<ShownZone> _projectedZones;
    std::optional<Engine::ScreenProjection> _projectedView;
    std::vector<Rect> _zoneSights;
    std::vector<Rect> _frontSights;
};
