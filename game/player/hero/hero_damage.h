#pragma once

#include "game/core/configs/game_config.h"
#include "game/core/entities.h"

/// Works the hero's `Damage` out afresh: his own weapon's (`InitialDamage`) or the warden's, and the sword buff on
/// top while it runs. Whoever changes one of these calls this, so that no bonus is ever lost or counted twice.
inline void RefreshHeroDamage(GameEntity& hero, const GameConfig& config) {
    const bool isWarden = hero.wardenActive().value && !hero.isStartTransformToPlayer();
    const int bonus = hero.meleWeaponBuffActive().value ? config.buffMeleWeapon : 0;
    hero.ReplaceDamage((isWarden ? config.wardenDamage : hero.initialDamage().value) + bonus);
}
