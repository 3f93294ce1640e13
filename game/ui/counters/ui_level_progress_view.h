#pragma once

#include "engine/ui/sprite.h"
#include "game/ui/ui_element.h"

namespace Engine {
class GridLayout;
class Image;
class Slider;
}  // namespace Engine

/// The bar over the whole level, with a flag wherever one stage ends and the next begins. It is as wide as its parent.
class UILevelProgressView final : public UIElement,
                                  public IUIProgressBarValueListener,
                                  public IUIProgressReplaceFlagsListener,
                                  public IUserDataLevelNumberOfCurrentStageListener {
public:
    void Describe(Fields& fields) override;
    void Init(UiEntity& entity) override;

private:
    void OnUIProgressBarValue(UiEntity& entity, float value) override;
    void OnUIProgressReplaceFlags(UiEntity& entity, int stageCount) override;
    void OnUserDataLevelNumberOfCurrentStage(GameEntity& user, int stage) override;

    Ref<Image> playerHeadImage;
    Ref<Image> finishHeadImage;
    Ref<Image> sliderImage;
    Ref<Slider> slider;
    /// The flag of a stage that lies ahead, and of one that is won.
    Sprite redFalgSprite;
    Sprite blueFalgSprite;
    /// Swells at every step forwards.
    Ref<SceneObject> playerFaceImage;
    Vector3 punchAnimationValue{0.3f, 0.3f, 0};
    float punchAnimationDuration = 0.25f;
    Ease punchAnimationEase = Ease::OutQuad;

    Tween _punch;
    float _barWidth = 0;
    Ref<GridLayout> _flags;
};
