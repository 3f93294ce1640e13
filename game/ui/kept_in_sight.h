#pragma once

#include <span>
#include <vector>

#include "engine/math/rect.h"
#include "game/core/prelude.h"

namespace Engine {
class Camera;
}  // namespace Engine

/// The smallest upright rectangle of the screen around the points that lie in front of the camera, in pixels. Empty,
/// of zero size, when none does.
Rect ScreenBoundsOf(const Engine::Camera& camera, std::span<const Vector3> points);

/// Whether two rectangles share more than an edge. One of zero size shares nothing.
constexpr bool Overlap(const Rect& a, const Rect& b) {
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0) return false;
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// What the interface must leave the player to see, as rectangles of the screen in pixels: every pad, price and
/// countdown that stands in the world, the flag, and the front of the battle, which is the enemies and the soldiers
/// who stand close to one.
std::vector<Rect> KeptInSight(const Engine::Camera& camera, GameContext& game);

/// The camera that draws the world, if some rig has it.
const Engine::Camera* WorldCamera(GameContext& game);
