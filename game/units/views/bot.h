#pragma once

#include "game/units/views/unit.h"

/// A unit that fights for the player.
class Bot : public Unit {
public:
    void Describe(Fields& fields) override;

protected:
    void WeaponLvlParticles() override;

private:
    Ref<ParticleEffect> _buffVfx;
    Ref<ParticleEffect> _weaponUpgradePS;
};

class BotWarrior final : public Bot {};

class BotArcher final : public Bot, public Shooter {
public:
    void Describe(Fields& fields) override;
};

/// The stone giant. Its blow shakes the ground, and it crumbles when it has fallen.
class BotIronGolem final : public Bot, public IAttackListener {
public:
    void Describe(Fields& fields) override;

    void OnDeath(GameEntity& entity) override;
    void OnAttack(GameEntity& entity) override;

private:
    Ref<ParticleEffect> _deathParticlesSystem;
    Ref<ParticleEffect> _smashParticlesSystem;
};

class BotDragon final : public Bot, public Shooter, public IDragonOffListener {
public:
    /// Where its fireballs leave.
    const SceneObject& DragonNose() const { return *_dragonNose; }

    void Describe(Fields& fields) override;

    /// Nothing to show: the object goes with the entity.
    void OnDragonOff(GameEntity& /*entity*/) override {}

private:
    Ref<Animator> _dragonFlyAnimator;
    Ref<SceneObject> _dragonNose;
};
