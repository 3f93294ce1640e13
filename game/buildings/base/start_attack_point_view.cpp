/*
 * Animates the attack point in answer to events on its entity: a pulse when the hero steps in,
 * stopped when he leaves or combat begins, and two rings while all shown wait points are taken.
 * The tweens are built the first time they are needed, then kept and restarted.
 */
#include "game/buildings/base/start_attack_point_view.h"

#include "engine/ui/ui_tweens.h"
#include "game/core/queries.h"
#include "game/units/unit_queries.h"

const RegisterBehaviour<StartAttackPointView> kStartAttackPointView("StartAttackPointView");

namespace {

const GameEntity& CurrentGame() {
    return *SharedGame().currentGameEntity();
}

}  // namespace

void StartAttackPointView::Describe(Fields& fields) {
    FoldingView::Describe(fields);
    fields.Add("detectionArea", detectionArea).Required();
    fields.Add("animationObject", animationObject).Required();
    fields.Add("endPulseValue", endPulseValue);
    fields.Add("pulseAnimDuration", pulseAnimDuration).Above(0);
    fields.Add("animationObjectOne", animationObjectOne).Required();
    fields.Add("animationObjectTwo", animationObjectTwo).Required();
    fields.Add("endValueFullPointAnimation", endValueFullPointAnimation);
    fields.Add("fullPointAnimationDuration", fullPointAnimationDuration).Above(0);
    fields.Add("fullPOintAnimationEaseMode", fullPOintAnimationEaseMode);
}

void StartAttackPointView::Init(GameEntity& entity) {
    FoldingView::Init(entity);
    entity.isStartAttackPoint(true);
    // CheckPlayerInZoneExecuteSystem tests the hero against these bounds. They are taken once, at
    // binding.
    entity.AddBounds(detectionArea->Bounds());
    entity.AddALLPointBusy(false);
    entity.AddPlayerInsideStartAttackPointListener(this);
    entity.AddPlayerLeftStartAttackPointListener(this);
    ListenToUnwrap();
    entity.AddALLPointBusyListener(this);
}

void StartAttackPointView::OnPlayerInsideStartAttackPoint(GameEntity& /*entity*/) {
    // An order to attack needs both an army and enemies. If the army is missing when the hero
    // steps in, the event raised after the first bot is created brings him back here.
    if (!Units::HasArmy(CurrentGame()) || !Units::HasEnemies(CurrentGame())) return;
    if (!_pulse) {
        _pulse = Tweens::Scale(*animationObject, endPulseValue, pulseAnimDuration)
                     .Eased(Ease::Linear)
                     .Looped(Tween::kForever, Loop::Yoyo)
                     .OnUpdate([this] {
                         // Combat can begin while the hero still stands on the point, without a
                         // leave event, so the running tween watches for it itself.
                         if (CurrentGame().isCombatMode()) StopPulse();
                     });
    }
    _pulse.Restart();
}

void StartAttackPointView::StopPulse() {
    _pulse.Pause();
    // Pausing leaves the object at whatever size the pulse had reached, so the scale is put back.
    animationObject->SetLocalScale(Vector3::One());
}

void StartAttackPointView::OnALLPointBusy(GameEntity& /*entity*/, bool allTaken) {
    if (allTaken && _rings.empty()) {
        AddRing(*animationObjectOne, 0);
        // With a duration of 1 second the second ring starts 0.5 seconds after the first, so the
        // two alternate.
        AddRing(*animationObjectTwo, fullPointAnimationDuration / 2);
    }
    for (const Tween& tween : _rings) allTaken ? tween.Restart() : tween.Rewind();
}

void StartAttackPointView::AddRing(Image& ring, float delay) {
    const Tween growth = Tweens::Scale(ring.Object(), endValueFullPointAnimation, fullPointAnimationDuration)
                             .Looped(Tween::kForever, Loop::Restart);
    // Fading in and back out takes two halves, exactly one growth cycle. The ring is therefore
    // back at its starting alpha when its size jumps back to the beginning.
    const Tween fade = Tweens::Fade(ring, 1, fullPointAnimationDuration / 2).Looped(Tween::kForever, Loop::Yoyo);
    for (const Tween& tween : {growth, fade}) _rings.push_back(tween.Eased(fullPOintAnimationEaseMode).Delayed(delay));
}
