/*
 * Shows a cage's progress as its entity's listeners report it: the locked signs, then the unlocked
 * ones with a pulse, then the opened fence, and last the chest. Describe ties the fields to the
 * scene's content, Init sets the starting look, and the handlers then switch, play or scale what
 * those fields refer to. The tweens in _emotion and _unlockPulse are built at first need and held
 * between calls, so several handlers can steer the same one.
 */
#include "game/units/villagers/locked_villager_view.h"

#include "engine/animation/animator.h"
#include "engine/effects/particle_effect.h"
#include "game/core/detection_area.h"
#include "game/economy/chests/chest_money_pack_view.h"
#include "game/units/views/enemy_unit_area.h"
#include "game/units/villagers/villager_view.h"

namespace {

const RegisterBehaviour<LockedVillagerView> kLockedVillagerView("LockedVillagerView");

constexpr std::string_view kFenceOpenState = "Fence-Open";
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.5f;

}  // namespace

void LockedVillagerView::Describe(Fields& fields) {
    MonoBehAdvGameLevelCleanup::Describe(fields);
    fields.Add("villager", villager).Required();
    // Not required, because OnFreeVillager tests it before use.
    fields.Add("villagerAnimator", villagerAnimator);
    // Not required by itself: FindContentFault demands it only where ChestSpawnOrNot is true.
    fields.Add("chest", chest);
    fields.Add("fenceAnimator", fenceAnimator).Required();
    fields.Add("enemyUnitAreas", enemyUnitAreas);
    fields.Add("ChestSpawnOrNot", ChestSpawnOrNot);
    fields.Add("PlayerDetectionArea", PlayerDetectionArea).Required();
    fields.Add("SmokeBomb", SmokeBomb).Required();
    fields.Add("SpadesOfHearts", SpadesOfHearts).Required();
    fields.Add("VillagerClipsLength", VillagerClipsLength);
    fields.Add("LockGO", LockGO).Required();
    fields.Add("UnlockGO", UnlockGO).Required();
    fields.Add("EmotionDistance", EmotionDistance).AtLeast(0);
    fields.Add("EmotionGO", EmotionGO).Required();
    fields.Add("villagerUIPoint", _pointer.root).Required();
    fields.Add("villagerUIPointArrow", _pointer.arrow).Required();
    fields.Add("villagerUIPointFace", _pointer.icon).Required();
    fields.Add("TargetScaleAnimation", TargetScaleAnimation).Required();
    fields.Add("EndScaleValue", EndScaleValue);
    fields.Add("AnimScaleDuration", AnimScaleDuration).AtLeast(0);
    fields.Add("TargetScaleEmotionAnimation", TargetScaleEmotionAnimation).Required();
    fields.Add("EndScaleValueEmotion", EndScaleValueEmotion);
    fields.Add("EmotionAnimScaleDuration", EmotionAnimScaleDuration).AtLeast(0);
    fields.Add("EmotionAnimScaleEase", EmotionAnimScaleEase);
    fields.Check([this] { return FindContentFault(); });
}

// Stops at the first fault it meets. It reads fenceAnimator and villager without testing them, so
// both must be set before it runs.
std::string LockedVillagerView::FindContentFault() const {
    if (ChestSpawnOrNot && !chest) return "a villager that leaves a chest must name it";
    if (!fenceAnimator->HasState(kFenceOpenState))
        return fmt::format(R"(the fence's model has no clip "{}")", kFenceOpenState);
    // ClipsLength looks these clips up by name, so a misspelt one is reported here.
    for (const std::string& clip : VillagerClipsLength) {
        if (!villager->Animation().HasState(clip)) return fmt::format(R"(the villager's model has no clip "{}")", clip);
    }
    return "";
}

void LockedVillagerView::Init(GameEntity& entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    TargetScaleEmotionAnimation->SetLocalScale(Vector3::Zero());
    // Stays hidden until the first screen position arrives, since OnVillagerUIPointPosition is
    // what switches it on.
    _pointer.root->SetActive(false);
}

// Clips of 1.5 and 2 seconds give 3.5; a clip listed twice counts twice, and an empty list gives
// 0.
float LockedVillagerView::ClipsLength() const {
    float seconds = 0;
    for (const std::string& clip : VillagerClipsLength) seconds += villager->Animation().ClipLength(clip);
    return seconds;
}

void LockedVillagerView::OnPosition(GameEntity& /*entity*/, Vector3 value) {
    Object().SetPosition(value);
}

void LockedVillagerView::OnLockedVillager(GameEntity& /*entity*/) {
    TargetScaleAnimation->SetActive(true);
    LockGO->SetActive(true);
    UnlockGO->SetActive(false);
}

void LockedVillagerView::OnAllEnemyAroundIsDown(GameEntity& /*entity*/) {
    LockGO->SetActive(false);
    UnlockGO->SetActive(true);
    // Built once and only restarted later, so a repeated call does not lay a second endless loop
    // over the first. The target is 1.1 on each axis.
    if (!_unlockPulse) {
        _unlockPulse = Tweens::Scale(*UnlockGO, Vector3::One() * kPulseScale, kPulseSeconds)
                           .Eased(Ease::Linear)
                           .Looped(Tween::kForever, Loop::Yoyo);
    }
    _unlockPulse.Restart();
}

void LockedVillagerView::OnPlayerInEmotionDistance(GameEntity& entity, bool isNear) {
    // Once the villager is free, the hero's distance no longer matters, and the emotion that
    // OnFreeVillager winds back is not started again.
    if (entity.isFreeVillager()) return;
    _pointer.SetNear(isNear);
    if (!isNear) {
        _emotion.PlayBackwards();
        return;
    }
    // Held in the member because leaving and OnFreeVillager both wind back this same tween.
    if (!_emotion) {
        _emotion = Tweens::Scale(*EmotionGO, EndScaleValueEmotion, EmotionAnimScaleDuration)
                       .Eased(EmotionAnimScaleEase)
                       .Kept();
    }
    _emotion.Restart();
}

void LockedVillagerView::OnVillagerUIPointPosition(GameEntity& entity, Vector3 screenPoint) {
    _pointer.root->SetActive(true);
    _pointer.MoveTo(screenPoint, entity.planeCameraSide().value);
}

void LockedVillagerView::OnFreeVillager(GameEntity& /*entity*/) {
    fenceAnimator->Play(kFenceOpenState);
    // Without this animator both the jump and the hearts are left out, but the fence still opens
    // and the signs still go.
    if (villagerAnimator) {
        villagerAnimator->Play(VillagerView::kJumpState);
        SpadesOfHearts->Play();
    }
    // The signs are switched off only when the scaling ends. Their scale then returns to 1, so
    // that a later OnLockedVillager shows them at full size. The callback holds its own reference
    // to them and does not need this view.
    Tweens::Scale(*TargetScaleAnimation, EndScaleValue, AnimScaleDuration)
        .Eased(Ease::Linear)
        .OnComplete([signs = TargetScaleAnimation] {
            signs->SetActive(false);
            signs->SetLocalScale(Vector3::One());
        });
    _emotion.PlayBackwards();
    _pointer.root->SetActive(false);
}

void LockedVillagerView::OnChestAppearedAfterSmoke(GameEntity& entity) {
    if (!chest) return;
    // A chest that is named but not wanted is switched off, not left as it was. A wanted one is
    // switched on before it is told to appear.
    chest->Object().SetActive(ChestSpawnOrNot);
    if (ChestSpawnOrNot) chest->Appear(entity.index().value);
}
