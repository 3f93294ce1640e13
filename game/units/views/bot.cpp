/*
 * Registers the four allied kinds by name and adds what they have beyond a plain unit: extra
 * fields and, for the giant, particles at its blow and after its death. Every Describe calls its
 * base first, so the list of a kind holds the unit's fields, then the ally's, then its own.
 */
#include "game/units/views/bot.h"

#include "engine/tween/tweens.h"

namespace {

const RegisterBehaviour<BotWarrior> kBotWarrior("BotWarrior");
const RegisterBehaviour<BotArcher> kBotArcher("BotArcher");
const RegisterBehaviour<BotIronGolem> kBotIronGolem("BotIronGolem");
const RegisterBehaviour<BotDragon> kBotDragon("BotDragon");

/// From the giant's death until it hits the ground.
constexpr float kGolemFallSeconds = 0.4f;

}  // namespace

void Bot::Describe(Fields& fields) {
    Unit::Describe(fields);
    fields.Add("buffVfx", _buffVfx);
    fields.Add("weaponUpgradePS", _weaponUpgradePS);
}

void Bot::WeaponLvlParticles() {
    // The effect is optional. The base unit calls this for weapon levels above 0 only.
    if (_weaponUpgradePS) _weaponUpgradePS->Play();
}

void BotArcher::Describe(Fields& fields) {
    Bot::Describe(fields);
    DescribeAccuracy(fields);
}

void BotIronGolem::Describe(Fields& fields) {
    Bot::Describe(fields);
    fields.Add("deathParticlesSystem", _deathParticlesSystem).Required();
    fields.Add("smashParticlesSystem", _smashParticlesSystem).Required();
}

void BotIronGolem::OnDeath(GameEntity& entity) {
    Bot::OnDeath(entity);
    // The callback uses this view 0.4 seconds after the death, so the view has to outlast the
    // fall.
    Tweens::Sequence(Object()).Wait(kGolemFallSeconds).Call([this] { _deathParticlesSystem->Play(); });
}

void BotIronGolem::OnAttack(GameEntity& /*entity*/) {
    _smashParticlesSystem->Play();
}

void BotDragon::Describe(Fields& fields) {
    Bot::Describe(fields);
    DescribeAccuracy(fields);
    fields.Add("DragonFlyAnimator", _dragonFlyAnimator);
    fields.Add("dragonNose", _dragonNose).Required();
}
