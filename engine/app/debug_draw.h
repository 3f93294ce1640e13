#pragma once

#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Engine {

/// Coloured segments drawn over the world, reached by `Service<DebugDraw>()`.
class DebugDraw {
public:
    struct Segment {
        Vector3 from;
        Vector3 to;
        Color color;
        /// Game time after which the segment is gone.
        float until;
    };

    /// A duration of 0 shows the segment for this frame only.
    void Line(Vector3 from, Vector3 to, Color color, float duration = 0.0f);
    void Ray(Vector3 from, Vector3 direction, Color color, float duration = 0.0f) {
        Line(from, from + direction, color, duration);
    }

    std::span<const Segment> Segments() const { return _segments; }
    void DropExpired();

private:
    std::vector<Segment> _segments;
};

}  // namespace Engine
