/*
 * Ties the airport in the scene to its entity: it reads the fields set in the scene, gives the
 * entity its starting state and subscribes to the components that it shows. From then on the
 * systems change the entity, and the listeners redraw the building, the countdown and the glider.
 */
#include "game/mechanics/flight/elytra_airport_view.h"

#include "engine/effects/feedback_player.h"
#include "engine/effects/particle_effect.h"
#include "engine/ui/label.h"
#include "game/core/detection_area.h"
#include "game/core/queries.h"
#include "game/mechanics/flight/flight_views.h"
#include "game/mechanics/recharge.h"

namespace {

const RegisterBehaviour<ElytraPedestalModelView> kElytraPedestalModelView("ElytraPedestalModelView");
const RegisterBehaviour<ElytraAirportView> kElytraAirportView("ElytraAirportView");

}  // namespace

// The references marked as required are used later without a null test. The switch effects may be
// left out, and then none are played.
void ElytraAirportView::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("detectionArea", detectionArea).Required();
    fields.Add("unlockLevelNumber", unlockLevelNumber).AtLeast(0);
    fields.Add("timer", timer).Required();
    fields.Add("vfxSwitchControl", vfxSwitchControl);
    fields.Add("elytraModel", elytraModel).Required();
    fields.Add("elytraModelDefaultRotation", elytraModelDefaultRotation);
    fields.Add("playerWaitingPoint", playerWaitingPoint).Required();
    fields.Add("elytraDanceCooldown", elytraDanceCooldown).Above(0);
    fields.Add("elytraDanceFeedback", elytraDanceFeedback).Required();
    fields.Add("GroundTargetCrossView", groundTargetCrossView).Required();
    fields.Add("ElytraPlayerView", elytraPlayerView).Required();
}

void ElytraAirportView::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    entity.isElytraAirport(true);
    entity.isBuild(true);
    // The airport starts hidden and inactive, and stays so until ElytraInitializeShowAirportSystem
    // finds the level late enough.
    entity.AddBuildHide(true);
    entity.AddActive(false);
    entity.AddSetActive(false);
    entity.AddPlayerLevelForActive(0);
    entity.AddDataKey("elytra");
    entity.systemTriggerLoadData(true);
    entity.AddElytraUnlockLevelNumber(unlockLevelNumber);
    entity.AddTimerReady(0);
    entity.AddElytraActive(false);
    entity.AddElytraPlayerWaitingPoint(playerWaitingPoint);
    entity.AddNewBuilding(true);
    entity.AddElytraDanceCooldown(elytraDanceCooldown);
    entity.AddElytraDanceLastTime(0);

    entity.AddSetActiveListener(this);
    ListenToUnwrap();
    entity.AddTimerReadyListener(this);
    entity.AddElytraActiveListener(this);
    entity.AddElytraDanceLastTimeListener(this);

    // The cross and the flyer get entities of their own, which lets each of them end its part of
    // the flight at a different moment.
    BindToNewEntity(*groundTargetCrossView);
    BindToNewEntity(*elytraPlayerView);
}

void ElytraAirportView::OnSetActive(GameEntity& airport, bool value) {
    if (value) airport.ReplaceBounds(detectionArea->Bounds());
    Object().SetActive(value);
}

void ElytraAirportView::OnTimerReady(GameEntity& /*airport*/, int value) {
    timer->text = Mechanics::CountdownText(value);
}

void ElytraAirportView::OnElytraActive(GameEntity& /*airport*/, bool value) {
    for (const Ref<ParticleEffect>& effect : vfxSwitchControl) effect->Play();
    // The glider is hidden while the flyer is in the air. On its return it is put back to its
    // resting pose, whatever has moved it since.
    SceneObject& glider = elytraModel->Object();
    glider.SetActive(!value);
    if (value) return;
    glider.SetLocalPosition(Vector3::Zero());
    glider.SetRotation(elytraModelDefaultRotation);
}

// The time itself is not needed: its being replaced is the cue to dance.
void ElytraAirportView::OnElytraDanceLastTime(GameEntity& /*airport*/, float /*value*/) {
    elytraDanceFeedback->Play();
}
