#include "game/ui/kept_in_sight.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/app/time.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen_projection.h"
#include "engine/physics/character_controller.h"
#include "game/core/queries.h"
#include "game/units/unit_queries.h"

namespace {

/// In metres above a pad: the lowest and highest that a price or countdown floats over it, and the least width of one.
constexpr float kPriceBottom = 2.1f;
constexpr float kPriceTop = 2.95f;
constexpr float kPriceWidth = 2.2f;
/// In metres: how far a pad's drawing stands off the ground.
constexpr float kPadThickness = 0.1f;
/// In metres, from the flag's foot: the pole and the cloth that hangs from it towards +x.
constexpr Vector3 kFlagLow{-0.3f, 0, -0.4f};
constexpr Vector3 kFlagHigh{2.2f, 5.6f, 0.4f};
/// In metres: the top of a villager's cage, which stands on its pad.
constexpr float kCageTop = 2.8f;
/// In metres: a soldier this close to the ground that the enemies hold is at the front.
constexpr float kFrontReach = 4;
/// In metres: half the width of a fighter as the camera sees it, and his height.
constexpr float kFighterRadius = 0.5f;
constexpr float kFighterHeight = 2;

/// How far a zone reaches beyond its pad on the ground: the hero's radius all round, and towards the camera as far
/// again as half his height spans on the ground, seen from it. `lean` points away from the camera.
struct Reach {
    float around = 0;
    Vector3 lean;
};

Reach ReachOf(const Camera& camera, GameContext& game) {
    const GameEntity* hero = game.GetGroup(GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::Transform())).First();
    const auto* body = hero && hero->transform().value ? ObjectOf(*hero).Find<CharacterController>() : nullptr;
    const Vector3 forward = camera.Object().Forward();
    if (!body || forward.y >= 0) return {};
    return {body->radius, forward.WithY(0) * (0.5f * body->height / -forward.y)};
}

/// The ground of the pad that a zone's box is drawn as, flat on the ground.
Bounds PadOf(const Bounds& box, const Reach& reach) {
    const Vector3 around{reach.around, 0, reach.around};
    Vector3 low = box.Min() + around + Max(reach.lean, Vector3::Zero());
    Vector3 high = box.Max() - around + Min(reach.lean, Vector3::Zero());
    // A zone wider than the hero's reach around its pad is all pad.
    low = Min(low, box.center);
    high = Max(high, box.center);
    // The zone's box stands halfway in the ground, from its object's foot.
    low.y = high.y = box.center.y;
    return Bounds::FromCorners(low, high);
}

/// Calls `visit(zone, box)` for every zone whose box is not empty and whose object is switched on: those that are
/// shown. A freed villager's cage keeps its box, but its pad folds away and nothing is left there to reach.
template <class Visit>
void ForEachShownZone(GameContext& game, Visit&& visit) {
    const auto shown = [](const GameEntity& zone, const Bounds& box) {
        if (box.extents.x <= 0 || box.extents.z <= 0 || zone.isFreeVillager()) return false;
        return !zone.hasTransform() || (zone.transform().value && zone.transform().value->IsActiveInHierarchy());
    };
    for (const GameEntity& zone : game.GetGroup(GameMatcher::Bounds())) {
        if (shown(zone, zone.bounds().value)) visit(zone, zone.bounds().value);
    }
    for (const GameEntity& storage : game.GetGroup(GameMatcher::InputAreaBounds())) {
        if (shown(storage, storage.inputAreaBounds().value)) visit(storage, storage.inputAreaBounds().value);
    }
    for (const GameEntity& storage : game.GetGroup(GameMatcher::OutputAreaBounds())) {
        if (shown(storage, storage.outputAreaBounds().value)) visit(storage, storage.outputAreaBounds().value);
    }
}

const Camera* WorldCamera(GameContext& game) {
    const GameEntity* rig = game.GetGroup(GameMatcher::GameRendererCamera()).First();
    if (!rig || !rig->hasGameRendererCamera()) return nullptr;
    const Camera* camera = rig->gameRendererCamera().value.Get();
    return camera && camera->Object().IsActiveInHierarchy() ? camera : nullptr;
}

}  // namespace

bool KeptInSight::Under(const Rect& area) {
    Refresh();
    const auto under = [&](const Rect& sight) { return Overlap(area, sight); };
    return std::any_of(_zoneSights.begin(), _zoneSights.end(), under) ||
           std::any_of(_frontSights.begin(), _frontSights.end(), under);
}

void KeptInSight::Refresh() {
    if (_frame == Time::FrameCount()) return;
    _frame = Time::FrameCount();
    GameContext& game = SharedGame();
    const Camera* camera = WorldCamera(game);
    if (!camera) {
        _projectedView.reset();
        _zoneSights.clear();
        _frontSights.clear();
        return;
    }
    const ScreenProjection view(*camera);
    _zones.clear();
    ForEachShownZone(game, [this](const GameEntity& zone, const Bounds& box) {
        _zones.push_back({zone.creationIndex(), box});
    });
    if (view != _projectedView || _zones != _projectedZones) ProjectZones(view, *camera, game);
    ProjectFront(view, game);
}

void KeptInSight::ProjectZones(const ScreenProjection& view, const Camera& camera, GameContext& game) {
    _projectedView = view;
    _projectedZones = _zones;
    _zoneSights.clear();
    const auto add = [&](const Bounds& box) {
        const Rect rect = view.Of(box);
        if (rect.width > 0 && rect.height > 0) _zoneSights.push_back(rect);
    };
    const Reach reach = ReachOf(camera, game);
    ForEachShownZone(game, [&](const GameEntity& zone, const Bounds& box) {
        const Bounds pad = PadOf(box, reach);
        const Vector3 low = pad.Min();
        const Vector3 high = pad.Max();
        add(Bounds::FromCorners(low, high + Vector3{0, kPadThickness, 0}));
        if (zone.isVillager()) {
            add(Bounds::FromCorners(low, high.WithY(low.y + kCageTop)));
        } else if (zone.isWinnerFlag()) {
            const Vector3 foot = PositionOf(zone);
            add(Bounds::FromCorners(foot + kFlagLow, foot + kFlagHigh));
        } else {
            // Wherever over its pad the price floats, this holds it.
            const float half = std::max(pad.extents.x, kPriceWidth / 2);
            add(Bounds::FromCorners({pad.center.x - half, low.y + kPriceBottom, low.z},
                                    {pad.center.x + half, low.y + kPriceTop, high.z}));
        }
    });
}

void KeptInSight::ProjectFront(const ScreenProjection& view, GameContext& game) {
    _frontSights.clear();
    const auto add = [&](Vector3 foot) {
        const Rect rect = view.OfFigure(foot, kFighterRadius, kFighterHeight);
        if (rect.width > 0 && rect.height > 0) _frontSights.push_back(rect);
    };
    // While a battle is on: every enemy, and the soldiers within reach of the ground that the enemies hold. Enemies
    // that wait in their camps are no front.
    const GameEntity* current = game.currentGameEntity();
    if (!current || !current->isCombatMode()) return;
    GameGroup& enemies = game.GetGroup(Units::LivingEnemies());
    if (enemies.empty()) return;
    Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const GameEntity& enemy : enemies) {
        const Vector3 foot = PositionOf(enemy);
        low = {std::min(low.x, foot.x), std::min(low.y, foot.z)};
        high = {std::max(high.x, foot.x), std::max(high.y, foot.z)};
        add(foot);
    }
    low -= Vector2{kFrontReach, kFrontReach};
    high += Vector2{kFrontReach, kFrontReach};
    for (const GameEntity& bot : game.GetGroup(Units::LivingBots())) {
        const Vector3 foot = PositionOf(bot);
        if (foot.x >= low.x && foot.x <= high.x && foot.z >= low.y && foot.z <= high.y) add(foot);
    }
}
