#pragma once

#include <array>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/plane.h"
#include "engine/scene/behaviour.h"

namespace Engine {

/// The perspective camera that the scene is drawn through. It looks along its object's +z.
///
/// Screen points are pixels and viewport points run from 0 to 1, both from the bottom left. The z of either is the
/// depth in front of the camera, in world units.
class Camera final : public Behaviour {
public:
    /// The window shape that `fieldOfView` is given for. Whatever is in view at this shape is in view at any other.
    static constexpr float kReferenceAspect = 9.0f / 16.0f;

    /// The active camera, or an empty reference when the scene has none.
    static Ref<Camera> Main();

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Degrees. Equals `fieldOfView` except in a window narrower than the reference, which keeps the width in view.
    float VerticalFieldOfView() const;

    /// World to left-handed view space.
    Matrix4 ViewMatrix() const;
    /// View space to clip space, depth -1 to 1.
    Matrix4 ProjectionMatrix() const;
    Matrix4 ViewProjectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    /// Rays start on the near plane.
    Ray ViewportPointToRay(Vector2 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    /// Left, right, bottom, top, near, far, with unit normals that point inwards.
    std::array<Plane, 6> FrustumPlanes() const;

    /// Vertical, in degrees, at the reference shape. A live virtual camera overwrites it.
    float fieldOfView = 30;
    float nearClip = 1;
    float farClip = 300;
    /// Blended by its alpha over the drawn world, under the interface. Clear except during a flash.
    Color overlay = Color::Clear();

private:
    /// Half the width and height of the view at depth 1.
    Vector2 HalfExtents() const;
};

}  // namespace Engine
