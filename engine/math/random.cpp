/*
 * Draws repeatable numbers from a 64-bit state that Next advances and scrambles. The other draws
 * go through Next, so the number and order of calls decide what comes later. Two sources live in
 * one service, and SeedRandom replaces both together.
 */
#include "engine/math/random.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

#include "engine/app/quoted.h"
#include "engine/app/service.h"

namespace Engine {
namespace {

struct Sources {
    RandomSource rules;
    RandomSource cosmetic;
};

}  // namespace

std::uint32_t RandomSource::Next() {
    // A counter, scrambled by two rounds of shifting and multiplying.
    std::uint64_t bits = _state += 0x9e3779b97f4a7c15ULL;
    bits = (bits ^ bits >> 30U) * 0xbf58476d1ce4e5b9ULL;
    bits = (bits ^ bits >> 27U) * 0x94d049bb133111ebULL;
    return static_cast<std::uint32_t>(bits >> 32U);
}

float RandomSource::Value() {
    // Keeps 24 bits, which a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(Next() >> 8U) / static_cast<float>(1U << 24U);
}

int RandomSource::Range(int min, int max) {
    // Returns before drawing, so an empty range leaves the sequence where it was.
    if (max <= min) return min;
    const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
    // Scales 32 random bits to 0..count-1 in 64-bit arithmetic: a draw of 0x80000000 with count 6
    // gives 3.
    return static_cast<int>(min + static_cast<std::int64_t>(Next() * count >> 32U));
}

Vector2 RandomSource::InsideUnitCircle() {
    while (true) {
        const Vector2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Rejecting the corners of the square keeps the spread even, but the number of draws
        // varies.
        if (point.SqrMagnitude() <= 1.0f) return point;
    }
}

Vector3 RandomSource::InsideUnitSphere() {
    while (true) {
        const Vector3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.SqrMagnitude() <= 1.0f) return point;
    }
}

RandomSource& Random() {
    return Service<Sources>().rules;
}

RandomSource& CosmeticRandom() {
    return Service<Sources>().cosmetic;
}

void SeedRandom(std::uint64_t seed) {
    // The complement always differs from the seed, so the two sources never start alike.
    Service<Sources>() = {RandomSource(seed), RandomSource(~seed)};
}

std::uint64_t ParseSeed(std::string_view text) {
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || seed > kLargestSeed) {
        throw std::invalid_argument(
            fmt::format("--seed: {} is not a whole number from 0 to {}", Quoted(text), kLargestSeed));
    }
    return seed;
}

}  // namespace Engine
