/*
 * Measures signed distances to straight-edged outlines and samples any such distance function into
 * a grid of bytes. The distance to an outline joins two results from one pass over its edges: the
 * nearest squared distance gives the size and the winding number the sign. The sign flips on
 * storing, so inside is negative as a distance but bright as a texel.
 */
#include "engine/ui/draw/distance_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Written out in plain floats: a glyph runs this some hundred thousand times.
float SquaredDistance(float x, float y, const OutlineEdge& edge) {
    const float alongX = edge.to.x - edge.from.x;
    const float alongY = edge.to.y - edge.from.y;
    x -= edge.from.x;
    y -= edge.from.y;
    // The floor keeps an edge of no length from dividing by zero; it then counts as a point.
    const float squaredLength = std::max(alongX * alongX + alongY * alongY, 1e-12f);
    // Beyond either end of the edge, the nearest point is that end.
    const float share = std::clamp((x * alongX + y * alongY) / squaredLength, 0.0f, 1.0f);
    x -= alongX * share;
    y -= alongY * share;
    return x * x + y * y;
}

/// +1 or -1 where the edge crosses the ray that leaves `point` to the right.
int Crossing(Vector2 point, const OutlineEdge& edge) {
    // A corner exactly at the point's height counts as below for both its edges, so the ray does
    // not count it twice. Level edges drop out here, which keeps the division further down from
    // meeting zero.
    const bool startsBelow = edge.from.y <= point.y;
    if (startsBelow == (edge.to.y <= point.y)) return 0;
    const float share = (point.y - edge.from.y) / (edge.to.y - edge.from.y);
    if (edge.from.x + (edge.to.x - edge.from.x) * share <= point.x) return 0;
    return startsBelow ? 1 : -1;
}

int SampleCount(float length, float texelsPerUnit) {
    // One sample more than there are steps: length 0.6 at 32 texels a unit gives 1.04 * 32 =
    // 33.28, so 34 steps and 35 samples.
    return static_cast<int>(std::ceil((length + 2 * DistanceField::kSpread) * texelsPerUnit)) + 1;
}

}  // namespace

std::vector<OutlineEdge> Polygon(std::span<const Vector2> corners) {
    std::vector<OutlineEdge> edges;
    edges.reserve(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) edges.push_back({corners[i], corners[(i + 1) % corners.size()]});
    return edges;
}

float DistanceToEdge(Vector2 point, const OutlineEdge& edge) {
    return std::sqrt(SquaredDistance(point.x, point.y, edge));
}

float DistanceToOutline(Vector2 point, std::span<const OutlineEdge> outline) {
    // An outline without edges keeps this value and no winding, so every point lies far outside.
    float nearest = std::numeric_limits<float>::max();
    int winding = 0;
    for (const OutlineEdge& edge : outline) {
        nearest = std::min(nearest, SquaredDistance(point.x, point.y, edge));
        winding += Crossing(point, edge);
    }
    return winding == 0 ? std::sqrt(nearest) : -std::sqrt(nearest);
}

DistanceField::DistanceField(Vector2 min, Vector2 max, float texelsPerUnit,
                             const std::function<float(Vector2)>& distance)
    : width(SampleCount(max.x - min.x, texelsPerUnit)), height(SampleCount(max.y - min.y, texelsPerUnit)) {
    const auto offsetOf = [&](int x, int y) {
        return Vector2{static_cast<float>(x), static_cast<float>(y)} / texelsPerUnit;
    };
    // Taken from the rounded sample counts, so it may reach slightly past the widened box.
    area = Rect::At(min - Vector2{kSpread, kSpread}, offsetOf(width - 1, height - 1));
    texels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vector2 point = area.Min() + offsetOf(x, y);
            // The rim lands on one half. A distance of 0.11 outside gives 0.25 and is stored as
            // 64; 0.11 inside gives 0.75 and 191.
            const float level = std::clamp(0.5f - distance(point) / (2 * kSpread), 0.0f, 1.0f);
            texels.push_back(static_cast<std::uint8_t>(std::lround(level * 255)));
        }
    }
}

}  // namespace Engine
