/*
 * Draws the level's progress from three separate signals. The bar's ui entity reports the progress
 * value and the number of stages, while the user data entity reports the present stage. The value
 * moves the slider and swells the face; the stage count spaces and shows the flags; the stage
 * colours them.
 */
#include "game/ui/counters/ui_level_progress_view.h"

#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/core/queries.h"

const RegisterBehaviour<UILevelProgressView> kUILevelProgressView("UILevelProgressView");

void UILevelProgressView::Describe(Fields& fields) {
    UIElement::Describe(fields);
    fields.Add("playerHeadImage", playerHeadImage);
    fields.Add("finishHeadImage", finishHeadImage);
    fields.Add("sliderImage", sliderImage);
    fields.Add("slider", slider).Required();
    fields.Add("redFalgSprite", redFalgSprite).Required();
    fields.Add("blueFalgSprite", blueFalgSprite).Required();
    fields.Add("playerFaceImage", playerFaceImage).Required();
    fields.Add("punchAnimationValue", punchAnimationValue);
    fields.Add("punchAnimationDuration", punchAnimationDuration).AtLeast(0);
    fields.Add("punchAnimationEase", punchAnimationEase);
}

void UILevelProgressView::Init(UiEntity& entity) {
    UIElement::Init(entity);
    // Measured once, here; `OnUIProgressReplaceFlags` divides this width among the stages.
    _barWidth = Object().Parent()->Get<RectTransform>().LocalRect().width;
    _flags = Object().FindInChildren<GridLayout>(Search::IncludeInactive);
    entity.isUIProgressBar(true);
    entity.AddUIProgressBarValue(0);
    entity.AddUIProgressBarValueListener(this);
    entity.AddUIProgressReplaceFlagsListener(this);
    // The stage lives on the game side, so the user data entity must exist before this view is
    // initialised.
    SharedGame().userDataEntity()->AddUserDataLevelNumberOfCurrentStageListener(this);
}

void UILevelProgressView::OnUIProgressBarValue(UiEntity& /*entity*/, float value) {
    slider->SetValue(value);
    // Built at the first value and kept, so that each later value restarts the same tween.
    if (!_punch) {
        _punch = Tweens::PunchScale(*playerFaceImage, punchAnimationValue, punchAnimationDuration)
                     .Eased(punchAnimationEase)
                     .Kept();
    }
    _punch.Restart();
}

void UILevelProgressView::OnUIProgressReplaceFlags(UiEntity& /*entity*/, int stageCount) {
    // A bar 400 wide with 4 stages gets cells 100 wide and shows 3 flags, since the last stage
    // ends at the bar's end. The test for zero avoids a division by zero, and the loop then hides
    // every flag.
    _flags->SetCellSize({stageCount == 0 ? 0 : _barWidth / static_cast<float>(stageCount), _flags->CellSize().y});
    const SceneObject& grid = _flags->Object();
    for (int i = 0; i < grid.ChildCount(); ++i) grid.Child(i).SetActive(i < stageCount - 1);
}

void UILevelProgressView::OnUserDataLevelNumberOfCurrentStage(GameEntity& /*user*/, int stage) {
    const SceneObject& grid = _flags->Object();
    // Hidden flags are painted too, so the colours hold whichever of the two flag callbacks comes
    // first. At stage 2, flags 0 and 1 are blue.
    for (int i = 0; i < grid.ChildCount(); ++i)
        grid.Child(i).Get<Image>().sprite = i < stage ? blueFalgSprite : redFalgSprite;
}
