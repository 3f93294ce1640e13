/*
 * Declares the view of the attack point, whose scene parts and animation settings are filled in
 * through Describe, while its tweens start out empty and are created by the first event that needs
 * them.
 */
#pragma once

#include "engine/ui/image.h"
#include "game/buildings/general/folding_view.h"
#include "game/core/detection_area.h"

/// Where the hero gives the order to attack. It pulses while he could, and sends out rings once the army is complete.
class StartAttackPointView final : public FoldingView,
                                   public IPlayerInsideStartAttackPointListener,
                                   public IPlayerLeftStartAttackPointListener,
                                   public IALLPointBusyListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

    void OnPlayerInsideStartAttackPoint(GameEntity& entity) override;
    void OnPlayerLeftStartAttackPoint(GameEntity& /*entity*/) override { StopPulse(); }
    void OnALLPointBusy(GameEntity& entity, bool allTaken) override;

private:
    // Shared by the leave event and by the pulse itself, which calls it once combat has begun.
    void StopPulse();
    void AddRing(Image& ring, float delay);

    Ref<DetectionArea> detectionArea;

    Ref<SceneObject> animationObject;
    // At this default the pulse has no visible effect on an object of normal size; the scene has
    // to supply another value.
    Vector3 endPulseValue = Vector3::One();
    float pulseAnimDuration = 0.5f;

    Ref<Image> animationObjectOne;
    Ref<Image> animationObjectTwo;
    Vector3 endValueFullPointAnimation = Vector3::One();
    float fullPointAnimationDuration = 1;
    Ease fullPOintAnimationEaseMode = Ease::Linear;

    Tween _pulse;
    // Empty until the army is first complete. After that it holds four tweens, a growth and a fade
    // for each ring.
    std::vector<Tween> _rings;
};
