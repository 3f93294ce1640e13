#pragma once

#include <optional>

#include "engine/math/plane.h"
#include "engine/math/quaternion.h"
#include "engine/physics/footprint.h"
#include "engine/scene/behaviour.h"

namespace Engine {

/// A box that moves, turns and scales with its object and lies on the object's layer. It counts while it is enabled,
/// its object is active and not awaiting destruction, and it is not scaled to nothing.
class BoxCollider final : public Behaviour {
public:
    /// In the object's own space.
    Vector3 center;
    Vector3 size = Vector3::One();

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] bool IsSolid() const;

    [[nodiscard]] float SquaredDistanceTo(Vector3 point) const;

    /// How far along the ray the box is entered. A ray that starts inside enters nothing.
    [[nodiscard]] std::optional<float> Raycast(const Ray& ray) const;

    /// The ground that the box covers.
    [[nodiscard]] Footprint GetFootprint() const;

    /// Whether any of the box lies between the two world heights.
    [[nodiscard]] bool ReachesBetween(float low, float high) const;

private:
    struct WorldBox {
        Vector3 center;
        Quaternion rotation;
        Vector3 halfSize;

        /// Half the box's thickness along a unit direction.
        [[nodiscard]] float ReachAlong(Vector3 direction) const;
    };

    [[nodiscard]] WorldBox InWorld() const;
};

}  // namespace Engine
