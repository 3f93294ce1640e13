#pragma once

#include "game/core/prelude.h"
#include "game/core/queries.h"

/// How a projectile finds its way.
enum class Aim {
    Homing,    ///< In an arc, following its target.
    Straight,  ///< In a line to where its target stood at the launch.
};

/// Rolls whether `shooter` misses `target` and asks for the projectile, which takes off later in this frame.
inline GameEntity& RequestProjectile(GameContext& game, const GameEntity& shooter, const GameEntity& target,
                                     Template<MonoBehAdv> prefab, Vector3 launchPoint, Aim aim, int damage) {
    const Vector3 targetPosition = PositionOf(target);
    const float range = shooter.attackRange().value;
    const float farness = (targetPosition - PositionOf(shooter)).SqrMagnitude() / (range * range);

    GameEntity& request = game.CreateEntity();
    request.isRequestCreateGameElement(true);
    request.isProjectile(true);
    request.isProjectileMiss(shooter.accuracyCurve().value.Evaluate(farness) > Random().Value());
    request.AddOriginalPrefab(prefab);
    request.AddPosition(launchPoint);
    request.AddProjectileTargetId(target.hashCode().value);
    if (aim == Aim::Homing) {
        request.AddProjectileTargetTransform(target.transform().value);
    } else {
        request.AddProjectileTargetPosition(targetPosition);
    }
    request.AddDamage(damage);
    return request;
}
