/*
 * Axis-aligned boxes kept as a centre and half extents, with the corners worked out on demand.
 * Containment is tested through the closest point, and overlap through containment, so a change to
 * the clamp in ClosestPoint reaches both tests.
 */
#pragma once

#include "engine/math/vector.h"

namespace Engine {

/// An axis-aligned box.
struct Bounds {
    Vector3 center;
    /// Half the size.
    Vector3 extents;

    static constexpr Bounds FromSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }
    static constexpr Bounds FromCorners(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }

    /// The faces count as inside.
    constexpr bool Contains(Vector3 point) const { return ClosestPoint(point) == point; }
    constexpr Vector3 ClosestPoint(Vector3 point) const { return Engine::Max(Min(), Engine::Min(Max(), point)); }
    constexpr bool Intersects(const Bounds& other) const {
        // Growing this box by the other's half size lets the other shrink to its centre. Half
        // sizes 1 and 2 overlap while the centres are at most 3 apart.
        return Bounds{center, extents + other.extents}.Contains(other.center);
    }
    /// The smallest box that holds both.
    constexpr Bounds Union(const Bounds& other) const {
        return FromCorners(Engine::Min(Min(), other.Min()), Engine::Max(Max(), other.Max()));
    }

    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
