/*
 * Routes a unit's speed ratio to the matching blend: a dragon drives the flight parameter of its
 * animator, while other units drive the walking one.
 */
#include "game/units/views/unit_animation.h"

#include "engine/scene/scene_object.h"

namespace {

const RegisterBehaviour<BotAnimation> kBotAnimation("BotAnimation");
const RegisterBehaviour<EnemyAnimation> kEnemyAnimation("EnemyAnimation");

}  // namespace

void UnitAnimation::Awake() {
    _animator = Object().Get<Animator>();
}

void UnitAnimation::OnVelocityRatio(GameEntity& unit, float value) {
    if (unit.isDragon()) {
        PlayFlyBlend(value);
    } else {
        PlayMoveBlend(value);
    }
}
