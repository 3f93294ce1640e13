#include "game/ui/kept_in_sight.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/app/time.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen_projection.h"
#include "game/core/queries.h"
#include "game/units/unit_queries.h"

namespace {

/// In metres above a zone's floor: the top of the price or countdown that floats over its pad's far edge.
constexpr float kPriceTop = 3;
/// In metres above the flag's zone: the top of its cloth.
constexpr float kFlagTop = 5.6f;
/// In metres: a soldier this close to the ground that the enemies hold is at the front.
constexpr float kFrontReach = 4;
/// In metres: half the width of a fighter as the camera sees it, and his height.
constexpr float kFighterRadius = 0.5f;
constexpr float kFighterHeight = 2;

/// The box from the zone's floor up to `top`, over the whole of the zone's ground. None for the empty box of a zone
/// that is not shown, nor for one whose object is switched off.
std::optional<Bounds> SightOfZone(const GameEntity& zone, const Bounds& box, float top) {
    if (box.extents.x <= 0 || box.extents.z <= 0) return std::nullopt;
    if (zone.hasTransform() && !(zone.transform().value && zone.transform().value->IsActiveInHierarchy()))
        return std::nullopt;
    // A zone's box stands on the ground halfway, from its object's foot.
    const float floor = box.center.y;
    return Bounds::FromCorners({box.Min().x, floor, box.Min().z}, {box.Max().x, floor + top, box.Max().z});
}

Bounds SightOfFighter(Vector3 foot) {
    return Bounds::FromCorners(foot - Vector3{kFighterRadius, 0, kFighterRadius},
                               foot + Vector3{kFighterRadius, kFighterHeight, kFighterRadius});
}

const Camera* WorldCamera(GameContext& game) {
    const GameEntity* rig = game.GetGroup(GameMatcher::GameRendererCamera()).First();
    if (!rig || !rig->hasGameRendererCamera()) return nullptr;
    const Camera* camera = rig->gameRendererCamera().value.Get();
    return camera && camera->Object().IsActiveInHierarchy() ? camera : nullptr;
}

}  // namespace

bool KeptInSight::Under(const Rect& area) {
    const std::vector<Rect>& sights = Sights();
    return std::any_of(sights.begin(), sights.end(), [&](const Rect& sight) { return Overlap(area, sight); });
}

const std::vector<Rect>& KeptInSight::Sights() {
    if (_frame == Time::FrameCount()) return _sights;
    _frame = Time::FrameCount();
    _sights.clear();
    GameContext& game = SharedGame();
    if (const Camera* camera = WorldCamera(game)) WorkOut(*camera, game);
    return _sights;
}

void KeptInSight::WorkOut(const Camera& camera, GameContext& game) {
    const ScreenProjection projection(camera);
    const auto add = [&](const std::optional<Bounds>& box) {
        if (!box) return;
        const Rect rect = projection.Of(*box);
        if (rect.width > 0 && rect.height > 0) _sights.push_back(rect);
    };

    for (const GameEntity& zone : game.GetGroup(GameMatcher::Bounds()))
        add(SightOfZone(zone, zone.bounds().value, zone.isWinnerFlag() ? kFlagTop : kPriceTop));
    for (const GameEntity& storage : game.GetGroup(GameMatcher::InputAreaBounds()))
        add(SightOfZone(storage, storage.inputAreaBounds().value, kPriceTop));
    for (const GameEntity& storage : game.GetGroup(GameMatcher::OutputAreaBounds()))
        add(SightOfZone(storage, storage.outputAreaBounds().value, kPriceTop));

    // The front: every enemy, and the soldiers within reach of the ground that the enemies hold.
    GameGroup& enemies = game.GetGroup(Units::LivingEnemies());
    if (enemies.empty()) return;
    Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const GameEntity& enemy : enemies) {
        const Vector3 foot = PositionOf(enemy);
        low = {std::min(low.x, foot.x), std::min(low.y, foot.z)};
        high = {std::max(high.x, foot.x), std::max(high.y, foot.z)};
        add(SightOfFighter(foot));
    }
    low -= Vector2{kFrontReach, kFrontReach};
    high += Vector2{kFrontReach, kFrontReach};
    for (const GameEntity& bot : game.GetGroup(Units::LivingBots())) {
        const Vector3 foot = PositionOf(bot);
        if (foot.x >= low.x && foot.x <= high.x && foot.z >= low.y && foot.z <= high.y) add(SightOfFighter(foot));
    }
}
