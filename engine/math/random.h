#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/vector.h"

namespace Engine {

/// A small generator that gives the same numbers for the same seed on every machine.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) : _state(seed) {}

    std::uint32_t Next();
    /// In 0..1, the upper end excluded.
    float Value();
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// Excludes `max`; gives `min` when the range is empty.
    int Range(int min, int max);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();

private:
    std::uint64_t _state;
};

/// The source that the rules draw from.
RandomSource& Random();
/// The source for what is only seen or heard, so that an effect more or less never changes the game.
RandomSource& CosmeticRandom();
void SeedRandom(std::uint64_t seed);

/// The largest seed that a command line takes: the seeds that the game picks by itself are no larger.
constexpr std::uint64_t kLargestSeed = 4'294'967'295;
/// A seed as it is typed: a whole number from 0 to `kLargestSeed`. Throws `std::invalid_argument`, naming the text,
/// for anything else, so that no two texts silently give the same run.
std::uint64_t ParseSeed(std::string_view text);

}  // namespace Engine
