#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine {

/// The way a rotation tween takes to its target angles.
enum class RotateMode : std::uint8_t {
    Shortest,  ///< Never more than half a turn.
    Euler,     ///< Each angle runs to its target number, so 360 and 720 degrees are whole turns.
};

constexpr auto EnumNames(RotateMode /*mode*/) {
    return std::to_array<std::string_view>({"Shortest", "Euler"});
}

}  // namespace Engine
