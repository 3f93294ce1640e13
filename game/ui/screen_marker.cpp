#include "game/ui/screen_marker.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace {

/// Degrees to the left, by the side of the screen.
constexpr std::array kArrowAngles{90.0f, -90.0f, 180.0f, 0.0f};
constexpr int kSideCount = kArrowAngles.size();
constexpr int kTopSide = 3;
constexpr float kShrinkSeconds = 0.2f;
/// In interface units: what the progress bar, the counters and the hint below them take of the top of the screen, and
/// half a marker's width.
constexpr float kCountersHeight = 196;
constexpr float kMarkerRadius = 38;
/// In interface units: the column of offer buttons that stands in each bottom corner, and the room left beside it.
constexpr Vector2 kOfferColumn{92, 368};
constexpr float kOfferRoom = 6;

/// How far the arrow must move to keep out of the offer columns, which stand over the marker. On the bottom edge it
/// moves inwards, along it; anywhere else it moves up the side.
Vector3 ClearOfOffers(Vector2 fromBottomMiddle, Vector2 screen, int side) {
    constexpr int kBottomSide = 2;
    const float intoColumn =
        kOfferColumn.x + kOfferRoom + kMarkerRadius - (screen.x / 2 - std::abs(fromBottomMiddle.x));
    const float belowColumnTop = kOfferColumn.y + kOfferRoom + kMarkerRadius - fromBottomMiddle.y;
    if (intoColumn <= 0 || belowColumnTop <= 0) return Vector3::Zero();
    if (side == kBottomSide) return {fromBottomMiddle.x < 0 ? intoColumn : -intoColumn, 0, 0};
    return {0, belowColumnTop, 0};
}

}  // namespace

std::optional<MarkerPlace> PlaceMarker(const GameGroup& rigs, Vector3 hero, Vector3 target) {
    const GameEntity* rig = rigs.First();
    if (!rig || !rig->hasGameRendererCamera() || !rig->gameRendererCamera().value) return std::nullopt;
    const Camera& camera = *rig->gameRendererCamera().value;

    const Ray ray(hero, target - hero);
    const std::array<Plane, 6> planes = camera.FrustumPlanes();
    float nearest = (target - hero).Magnitude();
    int nearestSide = 0;
    for (int side = 0; side < kSideCount; ++side) {
        const std::optional<float> distance = planes[side].Raycast(ray);
        if (!distance || *distance >= nearest) continue;
        nearest = *distance;
        nearestSide = side;
    }
    return MarkerPlace{camera.WorldToScreenPoint(ray.GetPoint(nearest)), nearestSide};
}

void ScreenMarker::MoveTo(Vector3 screenPoint, int side) const {
    root->SetPosition(screenPoint);
    const float belowTop = -root->Get<Engine::RectTransform>().AnchoredPosition().y;
    // What lies behind the counters is as good as beyond the top edge.
    if (belowTop < kCountersHeight && screenPoint.x > kMarkerRadius && side == 0) side = kTopSide;
    const float headroom = kCountersHeight + (side == kTopSide ? 0 : kMarkerRadius);
    Vector3 shift{0, std::min(belowTop - headroom, 0.0f), 0};
    if (const auto* canvas = root->FindInParents<Engine::Canvas>()) {
        const Vector2 screen = canvas->ScreenArea().Size();
        const float x = root->Get<Engine::RectTransform>().AnchoredPosition().x;
        shift += ClearOfOffers({x, screen.y - belowTop + shift.y}, screen, side);
    }
    arrow->SetLocalPosition(shift);

    if (side < 0 || side >= kSideCount) return;
    arrow->SetEulerAngles({0, 0, kArrowAngles[side]});
    icon->SetLocalEulerAngles({0, 0, -kArrowAngles[side]});
}

void ScreenMarker::SetNear(bool isNear) {
    if (!isNear) {
        _shrink.PlayBackwards();
        return;
    }
    if (!_shrink) _shrink = Tweens::Scale(*root, Vector3::Zero(), kShrinkSeconds).Eased(Ease::Linear).Kept();
    _shrink.Restart();
}
