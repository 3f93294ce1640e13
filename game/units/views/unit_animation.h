#pragma once

#include "engine/animation/animator.h"
#include "game/core/engine_names.h"
#include "game/core/entities.h"

/// The moves of a figure, by the names that its model gives them. It stands on the object that has the animator.
/// It hears its unit's speed itself, which changes at nearly every step, and blends the walk or the flight by it.
class UnitAnimation : public Behaviour, public IVelocityRatioListener {
public:
    void Awake() override;
    void OnVelocityRatio(GameEntity& unit, float value) override;

    /// From 0, standing, to 1, at full speed.
    void PlayMoveBlend(float value) { _animator->SetFloat("Move", value); }
    void PlayFlyBlend(float value) { _animator->SetFloat("MoveZ", value); }
    void PlayAttack() { _animator->SetTrigger("Attack"); }
    void PlayFlyAttack() { _animator->Play("FlyAttack"); }
    void PlayDie() { _animator->SetTrigger("Die"); }
    void PlayFlyUpwards() { _animator->Play("FlyUpwards"); }
    /// Nothing to do: every clip that is meant to end leads back to the resting one by itself.
    void PlayDafault() {}

private:
    Ref<Animator> _animator;
};

class BotAnimation final : public UnitAnimation {};
class EnemyAnimation final : public UnitAnimation {};
