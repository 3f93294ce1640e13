/*
 * Sets up the convertor's entity and shows or hides its object as the convertor opens and shuts.
 * Init gives the entity a count of 0, a shut state and the two pile transforms, and makes the view
 * a listener. After that OnAvailableConvertor swaps the detection bounds for empty ones and back,
 * and switches the object.
 */
#include "game/economy/convertor/convertor_view.h"

#include "game/core/detection_area.h"

const RegisterBehaviour<ConvertorView> kConvertorView("ConvertorView");

void ConvertorView::Describe(Fields& fields) {
    FoldingView::Describe(fields);
    fields.Add("detectionArea", detectionArea).Required();
    fields.Add("objectScaleAnimation", objectScaleAnimation).Required();
    fields.Add("endScalevalue", endScalevalue);
    fields.Add("durationScaleAnimation", durationScaleAnimation).AtLeast(0);
    fields.Add("easeModeScaleAnimation", easeModeScaleAnimation);
    fields.Add("goldPile", goldPile).Required();
    fields.Add("silverPile", silverPile).Required();
}

void ConvertorView::Init(GameEntity& entity) {
    // The tween is given only its end scale, so it grows from the zero set here.
    objectScaleAnimation->SetLocalScale(Vector3::Zero());
    FoldingView::Init(entity);
    entity.isConvertor(true);
    entity.isBuild(true);
    entity.AddBounds(detectionArea->Bounds());
    entity.AddCurrentCurrency(0);
    entity.AddAvailableConvertor(false);
    entity.AddGoldPileTransfrom(GoldPile());
    entity.AddSilverPileTransform(SilverPile());
    entity.AddAvailableConvertorListener(this);
    ListenToUnwrap();
    entity.AddBuildHide(true);
    entity.AddActive(false);
}

void ConvertorView::OnAvailableConvertor(GameEntity& entity, bool value) {
    entity.ReplaceBounds(value ? detectionArea->Bounds() : Bounds{});
    Object().SetActive(value);
    if (!value) {
        _availabilityTween.PlayBackwards();
        return;
    }
    // Built at the first opening and kept, so that later openings can restart the same tween.
    if (!_availabilityTween) {
        _availabilityTween = Tweens::Scale(*objectScaleAnimation, endScalevalue, durationScaleAnimation)
                                 .Eased(easeModeScaleAnimation)
                                 .Kept();
    }
    _availabilityTween.Restart();
}
