/*
 * A rectangle stored as a corner and a size, with a half-open hit test. Between and Around go
 * through At, and none of them sorts or checks its input.
 */
#pragma once

#include "engine/math/vector.h"

namespace Engine {

/// An upright rectangle, given by its lowest corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static constexpr Rect At(Vector2 corner, Vector2 size) { return {corner.x, corner.y, size.x, size.y}; }
    // If `min` is above `max` on an axis, that size is negative and Contains is false for every
    // point.
    static constexpr Rect Between(Vector2 min, Vector2 max) { return At(min, max - min); }
    static constexpr Rect Around(Vector2 center, Vector2 size) { return At(center - size / 2.0f, size); }

    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return PointAt({0.5f, 0.5f}); }
    /// (0, 0) is the lowest corner and (1, 1) the highest.
    constexpr Vector2 PointAt(Vector2 share) const { return Min() + Scale(share, Size()); }
    constexpr bool Contains(Vector2 point) const {
        // Leaving out the upper edges means that neighbours do not both claim a shared edge: with
        // x = 0 and width 10, 10 is outside.
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
