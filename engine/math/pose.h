#pragma once

#include "engine/math/quaternion.h"

namespace Engine {

/// Where something stands, how it is turned and how large it is. Scales multiply axis by axis, so nothing shears.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();

    constexpr Vector3 TransformPoint(Vector3 local) const { return position + rotation * Scale(scale, local); }

    /// An axis of scale zero is taken as unscaled, so the answer is always finite.
    constexpr Vector3 InverseTransformPoint(Vector3 world) const {
        return Unscale(rotation.Inverse() * (world - position));
    }

    constexpr Vector3 Unscale(Vector3 v) const {
        return {Divide(v.x, scale.x), Divide(v.y, scale.y), Divide(v.z, scale.z)};
    }

    /// The pose of `child`, which is given relative to this one.
    constexpr Pose operator*(const Pose& child) const {
        return {TransformPoint(child.position), rotation * child.rotation, Scale(scale, child.scale)};
    }

    constexpr bool operator==(const Pose&) const = default;

private:
    static constexpr float Divide(float value, float by) { return by > 1e-9f || by < -1e-9f ? value / by : value; }
};

}  // namespace Engine
