#pragma once

/// The bits by which path agents choose whom to walk around.
namespace AvoidanceLayers {

/// The enemies, and whoever keeps the settings of its template.
inline constexpr int kDefault = 1;
inline constexpr int kAllies = 4;

}  // namespace AvoidanceLayers
