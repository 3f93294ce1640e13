/*
 * Shows a lock sign with the hero level it asks for, and plays the placement animation when the
 * sign goes from hidden to visible.
 */
#include "game/buildings/base/locked_places_wrap_object_view.h"

const RegisterBehaviour<LockedPlacesWrapObjectView> kLockedPlacesWrapObjectView("LockedPlacesWrapObjectView");

void LockedPlacesWrapObjectView::Describe(Fields& fields) {
    FoldingView::Describe(fields);
    fields.Add("LevelRequirements", LevelRequirements).Required();
    fields.Add("targetPlaceAnimationGO", _placement.target);
    fields.Add("endPlaceScaleValue", _placement.endScale);
    fields.Add("scalePlaceAnimationTime", _placement.seconds).AtLeast(0);
}

void LockedPlacesWrapObjectView::Init(GameEntity& entity) {
    FoldingView::Init(entity);
    entity.isLockedPlace(true);
    ListenToUnwrap();
}

void LockedPlacesWrapObjectView::ShowRequirement(int heroLevel) {
    // This must be tested before the sign is activated. A sign that is already up only gets its
    // text refreshed, without playing the animation again.
    if (_placement.target && !Object().IsActiveSelf()) _placement.Play();
    Object().SetActive(true);
    LevelRequirements->text = std::to_string(heroLevel);
}
