#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/math/rect.h"

namespace Engine {

/// A straight piece of a closed outline.
struct OutlineEdge {
    Vector2 from;
    Vector2 to;
};

/// Joins the corners in order, and the last to the first.
std::vector<OutlineEdge> Polygon(std::span<const Vector2> corners);

float DistanceToEdge(Vector2 point, const OutlineEdge& edge);

/// Negative inside, by the non-zero winding rule.
float DistanceToOutline(Vector2 point, std::span<const OutlineEdge> outline);

/// A figure stored as distances to its rim, from which it can be drawn sharp at any size, fattened or blurred.
struct DistanceField {
    /// How far from the rim distances are kept, in the figure's units: ems, or the side of a symbol.
    static constexpr float kSpread = 0.22f;

    /// Samples `distance` over the box from `min` to `max`, widened by the spread.
    DistanceField(Vector2 min, Vector2 max, float texelsPerUnit, const std::function<float(Vector2)>& distance);

    Rect area;  ///< From the first sample to the last.
    int width;
    int height;
    /// Rows from the bottom: 0 a spread outside the rim, 255 a spread inside it.
    std::vector<std::uint8_t> texels;
};

}  // namespace Engine
