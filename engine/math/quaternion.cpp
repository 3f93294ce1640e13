/*
 * Builds, reads and blends rotations, with degrees outside and radians inside. Euler composes
 * three AngleAxis turns, and EulerAngles takes the same order apart again through a matrix. Slerp
 * and RotateTowards both lean on SlerpUnclamped, whose results Mix brings back to length 1.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace Engine {
namespace {

/// Above this cosine two rotations are too close for a division by their sine.
constexpr float kAlmostParallel = 0.9995f;

// Normalizing here lets SlerpUnclamped pass bare sines as weights, without dividing by the sine of
// the whole angle.
Quaternion Mix(Quaternion a, float weightA, Quaternion b, float weightB) {
    return Quaternion{a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
                      a.w * weightA + b.w * weightB}
        .Normalized();
}

float ToFullCircle(double radians) {
    return Repeat(static_cast<float>(glm::degrees(radians)), 360.0f);
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 angles) {
    // The rightmost factor turns a vector first. EulerAngles depends on this order, so the two
    // must change together.
    return AngleAxis(angles.y, Vector3::Up()) * AngleAxis(angles.x, Vector3::Right()) *
           AngleAxis(angles.z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    if (angle == 0.0f || axis.Magnitude() <= kTinyLength) return {};
    const float half = angle * kDegToRad * 0.5f;
    const Vector3 v = axis.Normalized() * std::sin(half);
    return {v.x, v.y, v.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return {};
    Vector3 r = Cross(up, f).Normalized();
    // `up` is zero or parallel to `forward`. The double cross product keeps the part of a helper
    // axis that is square to f, and the 0.9 test picks a helper that is not parallel to it.
    if (r == Vector3::Zero())
        r = Cross(f, Cross(std::abs(f.x) < 0.9f ? Vector3::Right() : Vector3::Forward(), f)).Normalized();
    const Vector3 u = Cross(f, r);
    const glm::quat q = glm::quat_cast(glm::mat3(r.x, r.y, r.z, u.x, u.y, u.z, f.x, f.y, f.z));
    return {q.x, q.y, q.z, q.w};
}

Vector3 Quaternion::EulerAngles() const {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(w, x, y, z)));
    // Rounding can push the sine just past 1, where asin would give NaN.
    const double sinPitch = std::clamp(-m[2][1], -1.0, 1.0);
    const float pitch = ToFullCircle(std::asin(sinPitch));
    // Looking straight up or down, yaw and roll are one turn; it is reported as yaw.
    if (std::abs(sinPitch) > 0.999999) return {pitch, ToFullCircle(std::atan2(-m[0][2], m[0][0])), 0.0f};
    return {pitch, ToFullCircle(std::atan2(m[2][0], m[2][2])), ToFullCircle(std::atan2(m[0][1], m[1][1]))};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    return length > kTinyLength ? Quaternion{x / length, y / length, z / length, w / length} : Quaternion{};
}

float Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = a.Inverse() * b;
    // A quaternion and its negation are the same rotation, so the absolute w measures the shorter
    // way, at most 180 degrees.
    return 2.0f * std::atan2(Vector3{turn.x, turn.y, turn.z}.Magnitude(), std::abs(turn.w)) * kRadToDeg;
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return SlerpUnclamped(from, to, Clamp01(t));
}

Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t) {
    // A negative dot product means the long way round; flipping the sign of `to` takes the short
    // one.
    const float side = Dot(from, to) < 0.0f ? -1.0f : 1.0f;
    const float cosine = Dot(from, to) * side;
    if (cosine > kAlmostParallel) return Mix(from, 1.0f - t, to, t * side);
    const float angle = std::acos(cosine);
    return Mix(from, std::sin((1.0f - t) * angle), to, std::sin(t * angle) * side);
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxAngle) {
    const float angle = Angle(from, to);
    // The zero test prevents a division by zero when the limit is negative.
    return angle <= maxAngle || angle == 0.0f ? to : SlerpUnclamped(from, to, maxAngle / angle);
}

}  // namespace Engine
