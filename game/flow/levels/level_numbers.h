#pragma once

/// The levels of the campaign that bring something new, counted from 0.
namespace LevelNumber {

inline constexpr int kBasics = 0;
inline constexpr int kLauncher = 1;
inline constexpr int kFlight = 2;

}  // namespace LevelNumber
