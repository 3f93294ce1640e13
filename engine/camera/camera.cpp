/*
 * Describes a perspective view from a scene object's position and rotation, and converts points
 * between world, viewport and screen. HalfExtents holds the shape of the view, and the projection,
 * the conversions and the frustum planes all build on it, so what is drawn, picked and culled
 * agrees. Viewport coordinates run from 0 to 1 across the view, and z carries the distance in
 * front of the eye.
 */
#include "engine/camera/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/app/screen.h"
#include "engine/app/service.h"
#include "engine/content/fields.h"
#include "engine/scene/roster.h"

namespace Engine {
namespace {

const RegisterBehaviour<Camera> kCamera("Camera");

/// The object's pose without its scale, which must not stretch the view.
Pose EyeOf(const SceneObject& object) {
    return {object.Position(), object.Rotation()};
}

}  // namespace

Ref<Camera> Camera::Main() {
    // Only enabled cameras are on the roster, as OnEnable and OnDisable add and remove them. With
    // none the result is null.
    const auto cameras = Service<Roster<Camera>>().Members();
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::Describe(Fields& fields) {
    fields.Add("fieldOfView", fieldOfView).Between(1, 170);
    fields.Add("nearClip", nearClip).Above(0);
    fields.Add("farClip", farClip);
    fields.Check([this] { return farClip > nearClip ? "" : "farClip must be beyond nearClip"; });
}

void Camera::OnEnable() {
    Service<Roster<Camera>>().Add(*this);
}

void Camera::OnDisable() {
    Service<Roster<Camera>>().Remove(*this);
}

// Half the width and height of the view at distance 1. On a screen narrower than the reference the
// height grows, so the width stays what the reference would show: at half the reference aspect,
// the height doubles.
Vector2 Camera::HalfExtents() const {
    const float aspect = Service<Screen>().Aspect();
    const float halfHeight = std::tan(fieldOfView / 2 * kDegToRad) * std::max(1.0f, kReferenceAspect / aspect);
    return {halfHeight * aspect, halfHeight};
}

float Camera::VerticalFieldOfView() const {
    return 2 * std::atan(HalfExtents().y) * kRadToDeg;
}

Matrix4 Camera::ViewMatrix() const {
    const Quaternion back = Object().Rotation().Inverse();
    // The inverse of the eye's pose: the world is moved by the negated position, turned into the
    // eye's axes. Scale is left out here too.
    return ToMatrix({back * -Object().Position(), back});
}

Matrix4 Camera::ProjectionMatrix() const {
    const Vector2 half = HalfExtents() * nearClip;
    // Left-handed, so the view looks along positive z, with clip depth from -1 to 1. The half
    // extents are scaled to the near plane, where this function expects them.
    return glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

Matrix4 Camera::ViewProjectionMatrix() const {
    return ProjectionMatrix() * ViewMatrix();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 seen = EyeOf(Object()).InverseTransformPoint(world);
    // Stands in for a depth near 0, which would divide by zero. The true z is still returned, so a
    // negative one tells that the point is behind the eye.
    const float depth = std::abs(seen.z) > kTinyLength ? seen.z : kTinyLength;
    const Vector2 size = HalfExtents() * 2 * depth;
    return {0.5f + seen.x / size.x, 0.5f + seen.y / size.y, seen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // Undoes WorldToViewportPoint. At z 0 the size is nothing, and every viewport point gives the
    // eye itself.
    const Vector2 size = HalfExtents() * 2 * viewport.z;
    return EyeOf(Object()).TransformPoint({(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y, viewport.z});
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Vector2 size = Service<Screen>().Size();
    return {screen.x / size.x, screen.y / size.y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Vector2 size = Service<Screen>().Size();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    // Starts on the near plane, not at the eye, and the difference passed on reaches to the far
    // plane.
    const Vector3 start = ViewportToWorldPoint({viewport.x, viewport.y, nearClip});
    return {start, ViewportToWorldPoint({viewport.x, viewport.y, farClip}) - start};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 viewport = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({viewport.x, viewport.y});
}

std::array<Plane, 6> Camera::FrustumPlanes() const {
    const Pose eye = EyeOf(Object());
    const Vector2 half = HalfExtents();
    const auto plane = [&](float depth, Vector3 inwards) {
        return Plane::Through(eye.TransformPoint({0, 0, depth}), eye.rotation * inwards);
    };
    // In order left, right, bottom, top, near and far, all facing inwards. The sides pass through
    // the eye. With `half.x` 0.5 the left edge runs along (-0.5, 0, 1), and its product with (1,
    // 0, 0.5) is 0, so that normal is square to it.
    return {plane(0, {1, 0, half.x}),  plane(0, {-1, 0, half.x}),  plane(0, {0, 1, half.y}),
            plane(0, {0, -1, half.y}), plane(nearClip, {0, 0, 1}), plane(farClip, {0, 0, -1})};
}

}  // namespace Engine
