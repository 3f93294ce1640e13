/*
 * Ties the flag in the scene to its entity and plays the capture as an animation that is built
 * once, then restarted, paused and resumed as the entity's events arrive. The cloth goes down,
 * changes its material and rises again; then the hero's stick is locked and a second sequence
 * launches the fireworks. The end of that sequence creates the request that reports the capture.
 * Both sequences take their timing from the capture time, which Init also puts on the entity for
 * the countdown.
 */
#include "game/mechanics/winner_flag/winner_flag_view.h"

#include "engine/effects/particle_effect.h"
#include "engine/render/model_renderer.h"
#include "game/core/detection_area.h"
#include "game/core/queries.h"
#include "game/player/control.h"

namespace {

const RegisterBehaviour<WinnerFlagView> kWinnerFlagView("WinnerFlagView");

// Shares of the capture time.
constexpr float kMoveShare = 0.3f;
// The move share is used twice, down and up, so the phases add up to 1. A capture time of 3 s
// gives 0.9 s down, 0.3 s of waiting, 0.9 s up and 0.9 s to divide into firework intervals.
constexpr float kPauseShare = 0.1f;
constexpr float kFinalShare = 0.3f;

// MakeParticleSequence takes a fixed span of this length, which is undefined on a shorter list, so
// Describe checks the size.
constexpr std::size_t kFireworkCount = 3;

// Runs once the cloth is back at the top. Until then the hero can walk out of the area and so
// pause the capture.
void FreezeHero() {
    Control::LockJoystick(SharedGame());
}

}  // namespace

void WinnerFlagView::Describe(Fields& fields) {
    MonoBehAdvGameLevelCleanup::Describe(fields);
    fields.Add("capturedTime", capturedTime).Above(0);
    fields.Add("detectionArea", detectionArea).Required();
    fields.Add("defaultMaterial", defaultMaterial).Required();
    fields.Add("winMaterials", winMaterials).Required();
    fields.Add("flagView", flagView).Required();
    fields.Add("flagPuff", flagPuff).Required();
    fields.Add("particleSystems", particleSystems).Required();
    fields.Add("uiMarkerGO", _marker.root).Required();
    fields.Add("winnerFlagUIPointArrow", _marker.arrow).Required();
    fields.Add("winnerFlagUIPointFlag", _marker.icon).Required();
    fields.Add("flagDistance", flagDistance).AtLeast(0);
    fields.Add("endMoveDownValue", endMoveDownValue);
    fields.Check(
        [this] { return particleSystems.size() < kFireworkCount ? "a flag needs three particleSystems" : ""; });
}

void WinnerFlagView::Init(GameEntity& entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity.isWinnerFlag(true);
    entity.AddTimeForCaptureWinnerFlag(capturedTime);
    entity.AddBounds(detectionArea->Bounds());
    entity.AddFlagDistance(flagDistance);
    entity.AddSetDefaultStateListener(this);
    entity.AddCapturingWinnerFlagListener(this);
    entity.AddStopAnimationWinnerFlagListener(this);
    entity.AddReplayAnimationWinnerFlagListener(this);
    entity.AddWinnerFlagUIPointPositionListener(this);
    entity.AddGameAvailableWinnerFlagListener(this);
    entity.AddPlayerInFlagDistanceListener(this);
    // Built while the cloth still hangs at its raised height, since the height read there becomes
    // the end of its way back up.
    _flagSequence = MakeFlagSequence();
    // Called directly because the marker and area systems read these values without asking whether
    // they exist. Later resets come through the listener.
    OnSetDefaultState(entity);
}

void WinnerFlagView::OnSetDefaultState(GameEntity& entity) {
    flagView->SetMaterial(defaultMaterial);
    entity.isAllVillagerFree(false);
    entity.ReplacePlayerInFlagDistance(false);
    entity.ReplaceAvailableWinnerFlag(false);
    entity.ReplaceCapturingWinnerFlag(false);
    entity.ReplacePlaneCameraSide(0);
}

void WinnerFlagView::OnCapturingWinnerFlag(GameEntity& /*entity*/, bool isCapturing) {
    // False comes from a reset or from the end of the countdown, and must not cut the animation
    // short.
    if (isCapturing) _flagSequence.Restart();
}

void WinnerFlagView::OnWinnerFlagUIPointPosition(GameEntity& entity, Vector3 screenPoint) {
    _marker.MoveTo(screenPoint, entity.planeCameraSide().value);
}

void WinnerFlagView::OnAvailableWinnerFlag(GameEntity& /*entity*/, bool isAvailable) {
    _marker.root->SetActive(isAvailable);
}

Tween WinnerFlagView::MakeFlagSequence() {
    SceneObject& cloth = flagView->Object();
    const float top = cloth.LocalPosition().y;
    const float moveSeconds = kMoveShare * capturedTime;
    // Kept lets the finished sequence be restarted for another capture, and Pause stops it from
    // running as soon as it is built.
    return Tweens::Sequence(Object())
        .Then(Tweens::LocalMoveY(cloth, endMoveDownValue, moveSeconds).Eased(Ease::Linear))
        .Call([this] {
            flagPuff->Play();
            flagView->SetMaterial(winMaterials);
        })
        .Wait(kPauseShare * capturedTime)
        .Then(Tweens::LocalMoveY(cloth, top, moveSeconds).Eased(Ease::Linear).OnComplete(FreezeHero))
        .Call([this] { Celebrate(); })
        .Kept()
        .Pause();
}

void WinnerFlagView::Celebrate() {
    SharedGame().CreateEntity().isTutorialFlagCaptured(true);
    // Built on first use, since this sequence is not paused on creation and would otherwise launch
    // the fireworks early.
    if (!_particleSequence) _particleSequence = MakeParticleSequence();
    _particleSequence.Restart();
}

/// The fireworks go up one by one, and then together.
Tween WinnerFlagView::MakeParticleSequence() {
    // With 3 s and three systems the interval is 0.3 s. The sequence waits four times, once after
    // each single launch and once after the joint one, so it lasts 1.2 s.
    const float interval = kFinalShare * capturedTime / static_cast<float>(particleSystems.size());
    const std::span fireworks = std::span(particleSystems).first<kFireworkCount>();
    const Tween sequence = Tweens::Sequence(Object()).Kept();
    // Each call holds its own copy of the reference, because it runs long after the loop variable
    // is gone.
    for (const Ref<ParticleEffect>& firework : fireworks)
        sequence.Call([firework] { firework->Play(); }).Wait(interval);
    // No waits between these calls, so the three go up at the same moment.
    for (const Ref<ParticleEffect>& firework : fireworks) sequence.Call([firework] { firework->Play(); });
    return sequence.Wait(interval).Call([] { SharedGame().CreateEntity().requestCapturedWinnerFlag(true); });
}
