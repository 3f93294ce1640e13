#pragma once

namespace Core::Input {

/// The axes along which the joystick answers; the other one reads 0.
enum class AxisOptions { Both, Horizontal, Vertical };

/// The way a finger was flicked across the screen.
enum class SwipeDirection { Up, Down, Left, Right };

}  // namespace Core::Input
