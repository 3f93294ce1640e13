/*
 * Two- and three-dimensional float vectors, with the products, blends and limits built on them.
 * The compound operators go through the plain ones, so each operation has its arithmetic in one
 * place. Whatever needs a square root or an arctangent is not constexpr. The clamped blends limit
 * their fraction and leave the rest to the unclamped ones.
 */
#pragma once

#include "engine/math/scalar.h"

namespace Engine {

/// A vector no longer than this has no direction.
inline constexpr float kTinyLength = 1e-5f;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Needs no square root, so it works at compile time and suits comparison with a squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        const float length = Magnitude();
        return length > kTinyLength ? *this / length : Vector2{};
    }

    constexpr Vector2 operator+(Vector2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vector2 operator-(Vector2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
    constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    // Compares exactly, with no tolerance: results one rounding step apart differ, and a NaN
    // component makes a vector unequal to itself.
    constexpr bool operator==(const Vector2&) const = default;
};

/// Left-handed: x right, y up, z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Vector3 Zero() { return {}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }

    constexpr Vector3 WithY(float height) const { return {x, height, z}; }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        const float length = Magnitude();
        // Gives exactly zero for a tiny vector instead of dividing by almost nothing.
        // Quaternion::LookRotation compares with zero to detect this.
        return length > kTinyLength ? *this / length : Vector3{};
    }

    constexpr Vector3 operator+(Vector3 v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3 operator-(Vector3 v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
    constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
    constexpr bool operator==(const Vector3&) const = default;
};

constexpr float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Right crossed with Up gives Forward, and swapping the arguments flips the sign. Parallel or zero
// inputs give zero.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// The product axis by axis.
constexpr Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

constexpr Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Chooses on each axis separately, so the result may be neither input: (1, 5, 0) and (2, 3, 0)
// give (1, 3, 0). If either component is NaN, the one from `b` is taken.
constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}

constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

inline float Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}

inline float Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}

// At t = 1 rounding may leave the result slightly off `to`.
constexpr Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t) {
    return from + (to - from) * t;
}

constexpr Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * t;
}

constexpr Vector2 Lerp(Vector2 from, Vector2 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

constexpr Vector3 Lerp(Vector3 from, Vector3 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

inline Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    // Comparing squares spares short vectors the square root. For (3, 4) and a limit of 2.5, 25 is
    // above 6.25 and the result is (1.5, 2). The limit should not be negative, since squaring
    // hides its sign and a longer vector would come out reversed.
    return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
}

inline Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
}

inline Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    const float distance = Distance(from, to);
    // The last step lands on `to` exactly instead of overshooting: from 0 to 10 in steps of 3
    // gives 3, 6, 9, 10. The zero test matters for a negative step, where equal points would
    // otherwise divide by zero.
    return distance == 0.0f || distance <= maxStep ? to : from + (to - from) / distance * maxStep;
}

/// The angle between two directions in degrees, in 0..180; 0 when either is zero.
inline float Angle(Vector3 a, Vector3 b) {
    // The cross and dot products carry the same factor of both lengths, so the inputs need no
    // normalizing, and atan2 has no domain limit that rounding could break. Right and Up give
    // atan2(1, 0), which is 90.
    return std::atan2(Cross(a, b).Magnitude(), Dot(a, b)) * kRadToDeg;
}

}  // namespace Engine
