#pragma once

#include "game/core/prelude.h"

namespace Engine {
class CharacterController;
class ParticleEffect;
}  // namespace Engine

/// Marks the object towards which the flyer turns.
class Target final : public Behaviour {};

/// Marks the visible part of a bomb.
class FireworkModelView final : public Behaviour {};

/// The mark on the ground that the player steers during a flight. Bombs fall on the enemies around it.
class ElytraGroundTargetCrossView final : public MonoBehAdvGame,
                                          public IElytraActiveListener,
                                          public IElytraStartingProcessListener,
                                          public IElytraEndingProcessListener,
                                          public IVelocityListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

private:
    void OnElytraActive(GameEntity& cross, bool value) override;
    void OnElytraStartingProcess(GameEntity& cross) override;
    void OnElytraEndingProcess(GameEntity& cross) override;
    void OnVelocity(GameEntity& cross, Vector3 value) override;

    float MovementSpeed = 0;
    /// The share of that speed, by the stick's squared deflection.
    Curve accelerationCurve;
    Ref<CharacterController> characterController;
    Ref<SceneObject> crossSprite;
    float returnTime = 1;
    float ElytraAttackRangeRadius = 0;
    Vector3 _defaultPosition;
    Tween _return;
};

/// A falling bomb. It aims as far beyond its target again, so that it meets the ground halfway through its move.
class ElytraProjectileView final : public MonoBehAdvGameLevelCleanup,
                                   public IElytraProjectileMovementDirectionListener,
                                   public IElytraProjectileHitDamageTriggerListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

private:
    void OnElytraProjectileMovementDirection(GameEntity& bomb, Vector3 value) override;
    void OnElytraProjectileHitDamageTrigger(GameEntity& bomb) override;
    void DestroyBomb() const;

    float toTargetDuration = 1.5f;
    Ref<FireworkModelView> model;
};

/// The hero under his glider, who swings an arm for every bomb.
class ElytraPlayerModel final : public Behaviour {
public:
    void Describe(Fields& fields) override;
    void Awake() override;

    void Swing();

private:
    Ref<SceneObject> rightShoulder;
    float deltaX = 0;
    float hitDuration = 0.3f;
    Ease hitEase = Ease::OutQuad;
    Quaternion _defaultRotation;
    Tween _attackSequence;
    /// Whether the next swing goes the other way.
    bool isModified = false;
};

/// The hero in the air. He takes off and lands along fixed paths, and in between keeps turning towards `target`.
class ElytraPlayerView final : public MonoBehAdvGame,
                               public IElytraActiveListener,
                               public IElytraStartingProcessListener,
                               public IElytraEndingProcessListener,
                               public IElytraAttackListener,
                               public IPositionListener,
                               public IRotationListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;
    void FixedUpdate() override;

private:
    void OnElytraActive(GameEntity& flyer, bool value) override;
    void OnElytraStartingProcess(GameEntity& flyer) override;
    void OnElytraEndingProcess(GameEntity& flyer) override;
    void OnElytraAttack(GameEntity& flyer) override;
    void OnPosition(GameEntity& flyer, Vector3 value) override;
    void OnRotation(GameEntity& flyer, Quaternion value) override;

    std::vector<Ref<SceneObject>> startWaypoints;
    std::vector<Ref<SceneObject>> endingWaypoints;
    float startFlyDuration = 1;
    Curve startFlyEase;

    Ref<Target> target;
    float smoothTime = 0.2f;
    /// In degrees a second: the fastest turn, and the present one.
    float angleMaxSpeed = 180;
    float angleSpeed = 0;
    float movementSpeed = 0;

    Ref<ElytraPlayerModel> playerModel;
    Ref<ParticleEffect> vfxAttack;
    int bombCount = 1;
    int Damage = 0;
    int DamageToEnderMan = 0;
    /// Seconds between two looks for targets.
    float AttackTimer = 1;
    Template<ElytraProjectileView> Projectile;

    Vector3 _defaultPosition;
    Quaternion _defaultRotation;
    std::vector<Vector3> _startWaypoints;
    std::vector<Vector3> _endingWaypoints;
    /// Set while a path has him.
    bool _movementLock = true;
    Tween _takeOff;
    Tween _landing;
};

/// What the flight's camera follows: a point on the ground that lies on the cross while the flyer circles it, and
/// travels with him when he is far from it. So the view neither swings with each turn nor loses sight of him.
class FlightFocus final : public Behaviour {
public:
    void Describe(Fields& fields) override;
    void Animate() override;

private:
    Ref<SceneObject> flyer;
    Ref<SceneObject> cross;
    /// How far the flyer may stray from the cross before the focus begins to go with him.
    float reach = 0;
};
