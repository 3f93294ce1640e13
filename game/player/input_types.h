#pragma once

#include <array>
#include <string_view>

namespace Core::Input {

/// The axes along which the joystick answers; the other one reads 0.
enum class AxisOptions { Both, Horizontal, Vertical };

constexpr auto EnumNames(AxisOptions) {
    return std::to_array<std::string_view>({"Both", "Horizontal", "Vertical"});
}

/// The way a finger was flicked across the screen.
enum class SwipeDirection { Up, Down, Left, Right };

}  // namespace Core::Input
