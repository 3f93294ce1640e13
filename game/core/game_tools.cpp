/*
 * Holds the geometry helpers that need no template: positions and rotations relative to a target,
 * bounds, layer masks, colour text and quadratic curves. The arc and the sampled curve both end in
 * the same three-point formula.
 */
#include "game/core/game_tools.h"

#include <fmt/format.h>

#include <bit>
#include <limits>

namespace GameTools {

Vector3 GetOffsetPosition(Vector3 source, Vector3 target, float offset) {
    const Vector3 way = target - source;
    // From 0 to 10 with an offset of 3, this goes 10 - 3 = 7 along the way. With an offset of 12
    // it goes -2, behind the source.
    return source + way.Normalized() * (way.Magnitude() - offset);
}

Quaternion LookAtTarget(Vector3 sourcePosition, Vector3 targetPosition) {
    return Quaternion::LookRotation((sourcePosition - targetPosition).WithY(0.0f));
}

Bounds GetBoundsOfPoints(std::span<const Vector3> points) {
    // The corners start inside out, so the first point replaces both.
    Vector3 min = Vector3::One() * std::numeric_limits<float>::infinity();
    Vector3 max = -min;
    for (const Vector3& point : points) {
        min = Min(point, min);
        max = Max(point, max);
    }
    return Bounds::FromCorners(min, max);
}

int GetLayerIndexFromLayerMask(LayerMask layerMask) {
    constexpr int kSignLayer = 31;
    if (layerMask.bits == 0 || layerMask.Contains(kSignLayer)) return 0;
    // A mask of 0b100100 is 6 bits wide, which gives layer 5.
    return static_cast<int>(std::bit_width(layerMask.bits)) - 1;
}

std::string RGBAToStringFromColor(Color color) {
    return fmt::format("{}f, {}f, {}f, {}f", color.r, color.g, color.b, color.a);
}

namespace Bezier {

Vector3 QuadraticBezierCurvePoint(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    t = Clamp01(t);
    const float u = 1.0f - t;
    // The weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25.
    return p2 * (t * t) + (p0 * (u * u) + p1 * (t * (u + u)));
}

Vector3 QuadraticBezierCurvePoint(Vector3 originPoint, Vector3 targetPoint, float handleRatio, float t) {
    constexpr float kSqrDistancePerHeight = 50.0f;
    const Vector3 way = targetPoint - originPoint;
    // A shot over a distance of 10 gets its handle at height 100 / 50 = 2.
    const Vector3 handle = (originPoint + way * handleRatio).WithY(way.SqrMagnitude() / kSqrDistancePerHeight);
    return QuadraticBezierCurvePoint(originPoint, handle, targetPoint, t);
}

std::vector<Vector3> QuadraticBezierCurve(Vector3 p0, Vector3 p1, Vector3 p2, int numPoints) {
    constexpr int kFewestSegments = 4;
    const int count = std::max(kFewestSegments, numPoints);
    std::vector<Vector3> points;
    for (int i = 0; i <= count; ++i) {
        points.push_back(QuadraticBezierCurvePoint(p0, p1, p2, static_cast<float>(i) / static_cast<float>(count)));
    }
    return points;
}

}  // namespace Bezier
}  // namespace GameTools
