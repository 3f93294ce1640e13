/*
 * Places a box in the world by its object's pose and measures it there. InWorld works the box out
 * afresh on each call, so a moved object needs no update. Distances and rays are taken in the
 * box's own frame, where its faces lie square to the axes, while footprint and height come from
 * ReachAlong. These measurements do not ask IsSolid; that is left to the caller.
 */
#include "engine/physics/box_collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/service.h"
#include "engine/content/fields.h"
#include "engine/math/bounds.h"
#include "engine/physics/colliders.h"

namespace Engine {
namespace {

const RegisterBehaviour<BoxCollider> kBoxCollider("BoxCollider");

Vector3 Abs(Vector3 v) {
    return Max(v, -v);
}

}  // namespace

void BoxCollider::Describe(Fields& fields) {
    fields.Add("center", center);
    fields.Add("size", size).AtLeast(0);
}

void BoxCollider::OnEnable() {
    Service<Colliders>().Add(*this);
}

void BoxCollider::OnDisable() {
    Service<Colliders>().Remove(*this);
}

bool BoxCollider::IsSolid() const {
    const Vector3 scale = Object().WorldPose().scale;
    // A box flattened on one axis, say scale (1, 0, 1), still counts.
    return IsActiveAndEnabled() && scale.Magnitude() > kTinyLength && !Object().IsDestroyed();
}

BoxCollider::WorldBox BoxCollider::InWorld() const {
    const Pose& pose = Object().WorldPose();
    // A mirrored scale would make half sizes negative and turn the clamping ranges inside out,
    // hence Abs.
    return {pose.TransformPoint(center), pose.rotation, Abs(Scale(pose.scale, size)) * 0.5f};
}

float BoxCollider::WorldBox::ReachAlong(Vector3 direction) const {
    // A cube of half size 0.5, turned 45 degrees about the vertical, reaches 0.71 along world x.
    return Dot(Abs(rotation.Inverse() * direction), halfSize);
}

float BoxCollider::SquaredDistanceTo(Vector3 point) const {
    const WorldBox box = InWorld();
    const Vector3 local = box.rotation.Inverse() * (point - box.center);
    return (local - Bounds{{}, box.halfSize}.ClosestPoint(local)).SqrMagnitude();
}

std::optional<float> BoxCollider::Raycast(const Ray& ray) const {
    const WorldBox box = InWorld();
    const Vector3 origin = box.rotation.Inverse() * (ray.origin - box.center);
    const Vector3 direction = box.rotation.Inverse() * ray.direction;

    // The ray is inside the box where it is between all three pairs of faces.
    float enters = -std::numeric_limits<float>::infinity();
    float leaves = std::numeric_limits<float>::infinity();
    for (const auto axis : {&Vector3::x, &Vector3::y, &Vector3::z}) {
        // A ray parallel to these faces never crosses them, and dividing by zero could give a NaN.
        if (direction.*axis == 0) {
            if (std::abs(origin.*axis) > box.halfSize.*axis) return std::nullopt;
            continue;
        }
        const float first = (-(box.halfSize.*axis) - origin.*axis) / direction.*axis;
        const float second = (box.halfSize.*axis - origin.*axis) / direction.*axis;
        enters = std::max(enters, std::min(first, second));
        leaves = std::min(leaves, std::max(first, second));
    }
    // A negative entry means the ray starts inside or the box lies behind. From x = -3 towards +x,
    // a box of half size 1 is entered at 2 and left at 4.
    return enters >= 0 && enters <= leaves ? std::optional(enters) : std::nullopt;
}

Footprint BoxCollider::GetFootprint() const {
    const WorldBox box = InWorld();
    // Of a box lying on its side, the x axis may point at the sky.
    const Flat right = Flat::Of(box.rotation * Vector3::Right());
    // When x is steeper than 45 degrees, forward is at most that steep, so the chosen axis never
    // shrinks to zero before it is normalized.
    const Flat axis = (right.SquaredLength() > 0.5f ? right : Flat::Of(box.rotation * Vector3::Forward())).Normalized();
    return {Flat::Of(box.center), axis, {box.ReachAlong(axis.AtHeight(0)), box.ReachAlong(axis.Left().AtHeight(0))}};
}

bool BoxCollider::ReachesBetween(float low, float high) const {
    const WorldBox box = InWorld();
    const float reach = box.ReachAlong(Vector3::Up());
    // A box that merely touches either height does not count.
    return box.center.y + reach > low && box.center.y - reach < high;
}

}  // namespace Engine
