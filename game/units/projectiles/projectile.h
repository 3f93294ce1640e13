#pragma once

#include "engine/effects/particle_effect.h"
#include "game/core/prelude.h"

/// The view of anything shot or thrown. It holds the numbers of its flight and follows its entity.
class Projectile : public MonoBehAdvGame,
                   public IPositionListener,
                   public IRotationListener,
                   public IDeathListener,
                   public IProjectileReachedDistanceListener {
public:
    /// From the launch point to where the object appears, along the world's axes.
    Vector3 SpawnPosition() const { return _spawnPosition; }
    /// Seconds of flight, whatever the distance.
    float Duration() const { return _duration; }
    /// How far along the way the control point of an arc lies.
    float HandleRatio() const { return _handleRatio; }

    void Describe(Fields& fields) override;

    void OnPosition(GameEntity& /*entity*/, Vector3 value) override { Object().SetPosition(value); }
    void OnRotation(GameEntity& /*entity*/, Quaternion value) override { Object().SetRotation(value); }
    void OnDeath(GameEntity& /*entity*/) override {}
    void OnProjectileReachedDistance(GameEntity& /*entity*/) override { ProjectileReachedDistance(); }

protected:
    virtual void ProjectileReachedDistance() {}

    float _handleRatio = 0.5f;

private:
    Vector3 _spawnPosition;
    float _duration = 1.0f;
};

class Arrow final : public Projectile {};

/// A projectile that bursts where it lands and hurts every opponent near by.
class BurstingProjectile : public Projectile {
public:
    float DamageRange() const { return _damageRange; }

    void Describe(Fields& fields) override;

protected:
    void ProjectileReachedDistance() override;

    Ref<SceneObject> _model;
    float _damageRange = 0.0f;

private:
    Ref<ParticleEffect> _vfxBlowup;
};

class Flask final : public BurstingProjectile {
public:
    void Describe(Fields& fields) override;
};

class Fireball final : public BurstingProjectile {
public:
    Fireball() { _handleRatio = 0.1f; }

    void Describe(Fields& fields) override;
};

/// A bat's spit, which keeps its face to the camera.
class GhastSpit final : public BurstingProjectile, public IProjectileRotationToCameraListener {
public:
    void Describe(Fields& fields) override;

    void OnProjectileRotationToCamera(GameEntity& entity, Quaternion value) override;
};
