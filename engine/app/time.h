#pragma once

#include <compare>
#include <cstdint>

#include "engine/app/service.h"

namespace Engine {

/// A moment on the wall clock, in ticks of 100 nanoseconds since the start of 1970.
struct DateTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    std::int64_t ticks = 0;

    constexpr double SecondsSince(DateTime earlier) const {
        return static_cast<double>(ticks - earlier.ticks) / kTicksPerSecond;
    }
    constexpr DateTime PlusSeconds(double seconds) const {
        return {ticks + static_cast<std::int64_t>(seconds * kTicksPerSecond)};
    }
    constexpr auto operator<=>(const DateTime&) const = default;
};

/// The clocks, which the application winds. A test may set them.
struct Clocks {
    float deltaTime = 1.0f / 60.0f;
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    int frameCount = 0;
    /// When set, the wall clock is `simulatedStart` plus the unscaled time instead of the machine's.
    bool simulated = true;
    DateTime simulatedStart = DateTime{}.PlusSeconds(1.7e9);
};

namespace Time {

inline constexpr float kFixedDeltaTime = 1.0f / 60.0f;

/// Seconds of game time in this frame; never 0.
inline float DeltaTime() {
    return Service<Clocks>().deltaTime;
}

/// Seconds on the game clock, which stands while the game does.
inline float Now() {
    return static_cast<float>(Service<Clocks>().gameTime);
}

/// Seconds since the start, whether the game stood or not.
inline float Unscaled() {
    return static_cast<float>(Service<Clocks>().unscaledTime);
}

inline int FrameCount() {
    return Service<Clocks>().frameCount;
}

DateTime WallClock();

}  // namespace Time
}  // namespace Engine
