/*
 * A four-channel colour with named constants, text conversion and blending. Lerp limits its
 * fraction and hands over to LerpUnclamped, which blends each channel, alpha included, through the
 * scalar function.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/scalar.h"

namespace Engine {

/// Channels run from 0 to 1, as they are shown; alpha is not premultiplied.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f}; }
    // The member defaults are opaque black, so changing them changes this too.
    static constexpr Color Black() { return {}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f}; }

    /// Reads "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> FromHex(std::string_view text);
    /// "RRGGBB", with no "#" and no alpha.
    std::string ToHex() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Tints channel by channel without clamping; two alphas of 0.5 give 0.25.
    constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    constexpr bool operator==(const Color&) const = default;
};

// A fraction outside 0..1 runs past the ends, so the channels may leave their range.
constexpr Color LerpUnclamped(Color from, Color to, float t) {
    return {LerpUnclamped(from.r, to.r, t), LerpUnclamped(from.g, to.g, t), LerpUnclamped(from.b, to.b, t),
            LerpUnclamped(from.a, to.a, t)};
}

constexpr Color Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

}  // namespace Engine
