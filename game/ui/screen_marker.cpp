#include "game/ui/screen_marker.h"

#include "engine/camera/camera.h"
#include "engine/ui/rect_transform.h"

namespace {

/// Degrees to the left, by the side of the screen.
constexpr std::array kArrowAngles{90.0f, -90.0f, 180.0f, 0.0f};
constexpr int kSideCount = kArrowAngles.size();
constexpr int kTopSide = 3;
constexpr float kShrinkSeconds = 0.2f;
/// In interface units: what the progress bar and the counters take of the top of the screen, and half a marker's width.
constexpr float kCountersHeight = 128;
constexpr float kMarkerRadius = 38;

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
    arrow->SetLocalPosition({0, std::min(belowTop - headroom, 0.0f), 0});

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
