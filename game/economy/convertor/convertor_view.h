#pragma once

#include "game/buildings/general/folding_view.h"

class DetectionArea;

/// The mint that changes gold into silver. It stands only while gold can buy no further hero level.
class ConvertorView final : public FoldingView, public IAvailableConvertorListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

    SceneObject& GoldPile() const { return *goldPile; }
    SceneObject& SilverPile() const { return *silverPile; }

private:
    void OnAvailableConvertor(GameEntity& entity, bool value) override;

    Ref<DetectionArea> detectionArea;
    /// Grows out of nothing when the convertor becomes available.
    Ref<SceneObject> objectScaleAnimation;
    Vector3 endScalevalue = Vector3::One();
    float durationScaleAnimation = 0.5f;
    Ease easeModeScaleAnimation = Ease::OutBack;
    Ref<SceneObject> goldPile;
    Ref<SceneObject> silverPile;
    Tween _availabilityTween;
};
