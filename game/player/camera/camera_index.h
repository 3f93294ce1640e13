#pragma once

/// The places of the virtual cameras in the rig's list, for `RequestSetVirtualCameraLive`. 4 and 5 are spare.
namespace CameraIndex {

inline constexpr int kHero = 0;
inline constexpr int kBase = 1;
inline constexpr int kLaunch = 2;
inline constexpr int kFlight = 3;
inline constexpr int kDungeon = 6;
inline constexpr int kNewSpawnPoint = 7;
inline constexpr int kNewGolemBuilding = 8;
inline constexpr int kNewArmoury = 9;
inline constexpr int kNewLauncher = 10;
inline constexpr int kNewAirport = 11;

}  // namespace CameraIndex
