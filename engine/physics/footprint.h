#pragma once

#include <algorithm>
#include <cmath>

#include "engine/physics/flat.h"

namespace Engine {

/// The rectangle that a box covers on the ground.
struct Footprint {
    Flat center;
    Flat axis{1, 0};  ///< Unit direction of the rectangle's own x.
    Flat halfSize;

    [[nodiscard]] Flat ToLocal(Flat point) const {
        const Flat offset = point - center;
        return {Dot(offset, axis), Dot(offset, axis.Left())};
    }

    [[nodiscard]] Flat ToWorldDirection(Flat local) const { return axis * local.x + axis.Left() * local.z; }

    /// From the nearest point of the rectangle to `point`, along the rectangle's own axes; zero inside.
    [[nodiscard]] Flat LocalGap(Flat point) const {
        const Flat local = ToLocal(point);
        return local - Flat{std::clamp(local.x, -halfSize.x, halfSize.x), std::clamp(local.z, -halfSize.z, halfSize.z)};
    }

    /// Half the size of the smallest unturned rectangle around this one.
    [[nodiscard]] Flat Reach() const {
        const float along = std::abs(axis.x);
        const float across = std::abs(axis.z);
        return {along * halfSize.x + across * halfSize.z, across * halfSize.x + along * halfSize.z};
    }

    bool operator==(const Footprint&) const = default;
};

}  // namespace Engine
