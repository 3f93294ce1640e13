#pragma once

#include <optional>

#include "engine/math/vector.h"

namespace Engine {

struct Ray {
    Ray() = default;
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    Vector3 origin;
    /// Of length 1, or zero.
    Vector3 direction;
};

/// The points p with Dot(normal, p) + distance = 0.
struct Plane {
    Vector3 normal = Vector3::Up();
    float distance = 0.0f;

    static Plane Through(Vector3 point, Vector3 facing) {
        return {facing.Normalized(), -Dot(facing.Normalized(), point)};
    }

    /// Positive on the side that the normal points to.
    float DistanceTo(Vector3 point) const { return Dot(normal, point) + distance; }

    /// How far along the ray the plane lies, if it lies ahead of the ray's origin.
    std::optional<float> Raycast(const Ray& ray) const {
        const float closing = Dot(ray.direction, normal);
        if (std::abs(closing) < 1e-7f) return std::nullopt;
        const float along = -DistanceTo(ray.origin) / closing;
        return along > 0.0f ? std::optional(along) : std::nullopt;
    }
};

}  // namespace Engine
