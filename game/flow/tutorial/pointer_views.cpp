/*
 * Moves, turns and shows the tutorial's arrows by listening to their entity: Show gives the entity
 * its pose, and the listeners carry later changes to the scene object.
 */
#include "game/flow/tutorial/pointer_views.h"

const RegisterBehaviour<ArrowPointerView> kArrowPointerView("ArrowPointerView");
const RegisterBehaviour<VerticalPointerView> kVerticalPointerView("VerticalPointerView");

void PointerView::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    // The position and rotation listeners write through this reference, so it has to be set before
    // they run.
    _transform = &Object();
}

void PointerView::Show(Vector3 position, Quaternion rotation) {
    GameEntity& entity = gameEntity();
    entity.AddPosition(position);
    entity.AddRotation(rotation);
    entity.AddArrowPointerEnabled(true);
    entity.AddPositionListener(this);
    entity.AddRotationListener(this);
    entity.AddArrowPointerEnabledListener(this);
}

void VerticalPointerView::Describe(Fields& fields) {
    PointerView::Describe(fields);
    fields.Add("duration", duration).Above(0);
    fields.Add("deltaY", deltaY);
    fields.Add("ease", ease);
}

void VerticalPointerView::Init(GameEntity& entity) {
    PointerView::Init(entity);
    StartBouncing();
}

void VerticalPointerView::OnPosition(GameEntity& entity, Vector3 value) {
    PointerView::OnPosition(entity, value);
    StartBouncing();
}

void VerticalPointerView::StartBouncing() {
    // The tween is relative to the height where it starts, so a move needs a new one. With deltaY
    // 2 at height 5 the arrow swings between 5 and 3.
    _bounceTween.Kill();
    _bounceTween =
        Tweens::MoveY(Object(), -deltaY, duration).Relative().Eased(ease).Looped(Tween::kForever, Loop::Yoyo);
}
