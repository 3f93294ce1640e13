/*
 * Declares the view that follows a cage's entity through its listener interfaces. The public
 * fields are there for code outside the view: the villager systems read the guarding areas, the
 * smoke and the captive from them. The private ones are bound by Describe and serve the handlers.
 */
#pragma once

#include "game/core/prelude.h"
#include "game/ui/screen_marker.h"

class ChestMoneyPackView;
class DetectionArea;
class EnemyUnitArea;
class VillagerView;

namespace Engine {
class Animator;
class ParticleEffect;
}  // namespace Engine

/// A cage with its captive, its signs, its marker on the screen and the chest that the captive leaves behind.
class LockedVillagerView final : public MonoBehAdvGameLevelCleanup,
                                 public IPositionListener,
                                 public IFreeVillagerListener,
                                 public ILockedVillagerListener,
                                 public IAllEnemyAroundIsDownListener,
                                 public IPlayerInEmotionDistanceListener,
                                 public IVillagerUIPointPositionListener,
                                 public IChestAppearedAfterSmokeListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

    /// Seconds for which the freed villager celebrates.
    float ClipsLength() const;

    void OnPosition(GameEntity& entity, Vector3 value) override;
    void OnLockedVillager(GameEntity& entity) override;
    void OnAllEnemyAroundIsDown(GameEntity& entity) override;
    void OnPlayerInEmotionDistance(GameEntity& entity, bool isNear) override;
    void OnVillagerUIPointPosition(GameEntity& entity, Vector3 screenPoint) override;
    void OnFreeVillager(GameEntity& entity) override;
    void OnChestAppearedAfterSmoke(GameEntity& entity) override;

    // Its animator supplies the clip lengths, and its object is switched off at the end of the
    // escape.
    Ref<VillagerView> villager;
    /// The squads that guard the cage.
    std::vector<Ref<EnemyUnitArea>> enemyUnitAreas;
    Ref<DetectionArea> PlayerDetectionArea;
    Ref<ParticleEffect> SmokeBomb;
    /// Squared.
    float EmotionDistance = 25;

private:
    std::string FindContentFault() const;

    Ref<Animator> villagerAnimator;
    Ref<Animator> fenceAnimator;
    // Names of clips, not lengths; ClipsLength adds up the seconds of each.
    std::vector<std::string> VillagerClipsLength;
    Ref<ParticleEffect> SpadesOfHearts;
    Ref<ChestMoneyPackView> chest;
    // True makes the chest field compulsory; false keeps a named chest switched off after the
    // smoke.
    bool ChestSpawnOrNot = true;

    Ref<SceneObject> LockGO;
    Ref<SceneObject> UnlockGO;
    // Switched on when the cage is locked and scaled to EndScaleValue when the villager is freed.
    Ref<SceneObject> TargetScaleAnimation;
    Vector3 EndScaleValue;
    float AnimScaleDuration = 0.3f;

    Ref<SceneObject> EmotionGO;
    Ref<SceneObject> TargetScaleEmotionAnimation;
    Vector3 EndScaleValueEmotion = Vector3::One();
    float EmotionAnimScaleDuration = 0.3f;
    Ease EmotionAnimScaleEase = Ease::OutBack;

    ScreenMarker _pointer;
    // Empty until the hero first comes near.
    Tween _emotion;
    Tween _unlockPulse;
};
