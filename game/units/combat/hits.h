#pragma once

#include "game/core/entities.h"

/// The only way in which damage reaches a unit. `HitReactSystem` applies the hit on its next turn.
inline void CreateHit(GameContext& game, int targetId, int damage) {
    GameEntity& hit = game.CreateEntity();
    hit.isHit(true);
    hit.AddDamage(damage);
    hit.AddHitTargetId(targetId);
}

inline int BuffedDamage(const GameEntity& striker) {
    return striker.damage().value + striker.buffDamage().value;
}

/// Whether a unit other than the hero has someone to strike, and the means.
inline bool IsReadyToStrike(const GameEntity& entity) {
    return entity.isUnit() && !entity.isPlayer() && entity.hasAttackRangeTarget() && entity.hasBuffDamage() &&
           entity.hasDamage();
}
