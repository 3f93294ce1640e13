/*
 * Ties a coin's scene object to its entity: once Listen has run, changes of pose and index arrive
 * through the listeners and are applied to the object. The body below it is posed separately by
 * Displace, so the swaying tower never disturbs the position that the rules read.
 */
#include "game/economy/coins/money_view.h"

const RegisterBehaviour<MoneyView> kMoneyView("MoneyView");

void MoneyView::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("jumpPower", jumpPower);
    fields.Add("jumpQuantity", jumpQuantity).AtLeast(1);
    fields.Add("jumpAnimationDuration", jumpAnimationDuration).Above(0);
    fields.Add("body", _body).Required();
}

void MoneyView::Listen() {
    GameEntity& coin = gameEntity();
    coin.AddPositionListener(this);
    coin.AddRotationListener(this);
    coin.AddLocalPositionListener(this);
    coin.AddLocalRotationListener(this);
    coin.AddIndexListener(this);
}

void MoneyView::MoveUnder(SceneObject& parent) {
    // Sorting a pile calls this for coins that already lie there, and those keep their body as it
    // is.
    if (Object().Parent() == &parent) return;
    Object().SetParent(&parent);
    Object().SetLocalScale(Vector3::One());
    // Clears what the tower last set, or the coin would lie crooked on the ground.
    _body->SetLocalPose({});
}

void MoneyView::Displace(Vector3 offset, Quaternion tilt) {
    const Quaternion rotation = Object().Rotation();
    const Quaternion toLocal = rotation.Inverse();
    // Place turns coins by 90 degrees, so a world offset has to be turned back first. The object's
    // rotation times this local one gives tilt * rotation, the tilt applied in world space.
    _body->SetLocalPose({toLocal * offset, toLocal * tilt * rotation, Vector3::One()});
}

void MoneyView::BeginFlight(float duration) {
    // A coin that has flown before still holds the progress of that flight.
    _flightProgress = 0;
    Tweens::Progress(
        Object(), [this](float progress) { _flightProgress = progress; }, duration);
}

void MoneyView::OnPosition(GameEntity& /*entity*/, Vector3 value) {
    Object().SetPosition(value);
}

void MoneyView::OnRotation(GameEntity& /*entity*/, Quaternion value) {
    Object().SetRotation(value);
}

void MoneyView::OnLocalPosition(GameEntity& /*entity*/, Vector3 value) {
    Object().SetLocalPosition(value);
}

void MoneyView::OnLocalRotation(GameEntity& /*entity*/, Quaternion value) {
    Object().SetLocalRotation(value);
}

void MoneyView::OnIndex(GameEntity& /*entity*/, int value) {
    _index = value;
}
