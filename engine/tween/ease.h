#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine {

/// How a tween's progress is spread over its time. Content names an ease by its enumerator.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,    ///< A single flash, which is an even rise.
    InFlash,  ///< A single flash that gathers pace.
};

constexpr auto EnumNames(Ease /*ease*/) {
    return std::to_array<std::string_view>(
        {"Linear",    "InSine",     "OutSine",      "InOutSine", "InQuad",    "OutQuad",     "InOutQuad", "InCubic",
         "OutCubic",  "InOutCubic", "InExpo",       "OutExpo",   "InOutExpo", "InBack",      "OutBack",   "InOutBack",
         "InElastic", "OutElastic", "InOutElastic", "InBounce",  "OutBounce", "InOutBounce", "Flash",     "InFlash"});
}

/// The progress at `time`, which is clamped to 0..1. Exactly 0 at the start and exactly 1 at the end.
float Evaluate(Ease ease, float time);

}  // namespace Engine
