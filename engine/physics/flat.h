#pragma once

#include <cmath>

#include "engine/math/vector.h"

namespace Engine {

/// A point or direction on the ground plane, seen from above with x to the right and z ahead.
struct Flat {
    float x = 0;
    float z = 0;

    static Flat Of(Vector3 point) { return {point.x, point.z}; }
    [[nodiscard]] Vector3 AtHeight(float y) const { return {x, y, z}; }

    Flat operator+(Flat other) const { return {x + other.x, z + other.z}; }
    Flat operator-(Flat other) const { return {x - other.x, z - other.z}; }
    Flat operator*(float factor) const { return {x * factor, z * factor}; }
    Flat& operator+=(Flat other) { return *this = *this + other; }
    bool operator==(const Flat&) const = default;

    [[nodiscard]] float SquaredLength() const { return x * x + z * z; }
    [[nodiscard]] float Length() const { return std::sqrt(SquaredLength()); }

    /// Zero stays zero.
    [[nodiscard]] Flat Normalized() const {
        const float length = Length();
        return length > 0 ? Flat{x / length, z / length} : Flat{};
    }

    /// A quarter turn to the left.
    [[nodiscard]] Flat Left() const { return {-z, x}; }
};

inline float Dot(Flat a, Flat b) {
    return a.x * b.x + a.z * b.z;
}

}  // namespace Engine
