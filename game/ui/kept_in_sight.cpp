#include "game/ui/kept_in_sight.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/queries.h"
#include "game/units/unit_queries.h"

namespace {

/// In metres. A world canvas smaller than this is a badge over a unit, not a pad or a price.
constexpr float kSmallestPad = 0.5f;
/// In metres: how far the flag's dais reaches from the pole, and how tall the pole stands.
constexpr float kFlagRadius = 2.2f;
constexpr float kFlagHeight = 5.2f;
/// In metres: a soldier this close to an enemy is at the front.
constexpr float kFrontReach = 4;
/// In metres: the half width and the height of a unit as the camera sees it.
constexpr float kUnitRadius = 0.5f;
constexpr float kUnitHeight = 2;

/// The corners of a world canvas's rectangle in the world.
std::array<Vector3, 4> CornersOf(const Canvas& canvas, const Rect& local, const Camera& camera) {
    const Pose pose = canvas.Object().WorldPose();
    std::array<Vector3, 4> corners;
    const std::array<Vector2, 4> shares{Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}};
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const Vector2 point = local.PointAt(shares[i]);
        switch (canvas.Mode()) {
            case CanvasMode::Flat:
                corners[i] = pose.TransformPoint({point.x, 0, point.y});
                break;
            case CanvasMode::Billboard: {
                const SceneObject& eye = camera.Object();
                corners[i] =
                    pose.position + eye.Right() * (point.x * pose.scale.x) + eye.Up() * (point.y * pose.scale.y);
                break;
            }
            default:
                corners[i] = pose.TransformPoint({point.x, point.y, 0});
                break;
        }
    }
    return corners;
}

/// An upright box around a foot, as the camera sees it.
Rect AroundFigure(const Camera& camera, Vector3 foot, float radius, float height) {
    const Vector3 side = camera.Object().Right() * radius;
    const std::array<Vector3, 4> points{foot - side, foot + side, foot - side + Vector3{0, height, 0},
                                        foot + side + Vector3{0, height, 0}};
    return ScreenBoundsOf(camera, points);
}

}  // namespace

Rect ScreenBoundsOf(const Camera& camera, std::span<const Vector3> points) {
    Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    bool any = false;
    for (const Vector3& point : points) {
        const Vector3 screen = camera.WorldToScreenPoint(point);
        if (screen.z <= 0) continue;
        any = true;
        low = {std::min(low.x, screen.x), std::min(low.y, screen.y)};
        high = {std::max(high.x, screen.x), std::max(high.y, screen.y)};
    }
    return any ? Rect::Between(low, high) : Rect{};
}

std::vector<Rect> KeptInSight(const Camera& camera, GameContext& game) {
    std::vector<Rect> sights;
    for (const Canvas* canvas : WorldCanvases()) {
        const auto* rect = canvas->Object().Find<RectTransform>();
        if (!rect || GroupAlphaOf(canvas->Object()) <= 0) continue;
        const Rect local = rect->LocalRect();
        const Vector3 scale = canvas->Object().WorldPose().scale;
        if (std::max(local.width * std::abs(scale.x), local.height * std::abs(scale.y)) < kSmallestPad) continue;
        sights.push_back(ScreenBoundsOf(camera, CornersOf(*canvas, local, camera)));
    }

    for (const GameEntity& flag : game.GetGroup(GameMatcher::WinnerFlag())) {
        const Vector3 foot = PositionOf(flag);
        const Vector3 deep = camera.Object().Forward() * kFlagRadius;
        sights.push_back(AroundFigure(camera, foot - deep, kFlagRadius, kFlagHeight));
        sights.push_back(AroundFigure(camera, foot + deep, kFlagRadius, 0));
    }

    std::vector<Vector3> enemies;
    for (const GameEntity& enemy : game.GetGroup(Units::LivingEnemies())) {
        enemies.push_back(PositionOf(enemy));
        sights.push_back(AroundFigure(camera, enemies.back(), kUnitRadius, kUnitHeight));
    }
    for (const GameEntity& bot : game.GetGroup(Units::LivingBots())) {
        const Vector3 foot = PositionOf(bot);
        const bool atFront = std::ranges::any_of(
            enemies, [&](Vector3 enemy) { return (enemy - foot).SqrMagnitude() <= kFrontReach * kFrontReach; });
        if (atFront) sights.push_back(AroundFigure(camera, foot, kUnitRadius, kUnitHeight));
    }
    return sights;
}

const Camera* WorldCamera(GameContext& game) {
    const GameEntity* rig = game.GetGroup(GameMatcher::GameRendererCamera()).First();
    if (!rig || !rig->hasGameRendererCamera()) return nullptr;
    return rig->gameRendererCamera().value.Get();
}
