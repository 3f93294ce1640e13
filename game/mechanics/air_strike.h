#pragma once

#include "game/core/prelude.h"
#include "game/units/unit_queries.h"

/// Flights and launches, the air strikes: what is asked before one starts, or before anything else takes the camera.
namespace Mechanics {

inline bool IsAnyEnemyAlive(GameContext& game) {
    return !game.GetGroup(Units::LivingEnemies()).empty();
}

inline bool IsFlightRunning(GameContext& game) {
    const GameEntity* flyer = game.elytraPlayerEntity();
    return flyer && flyer->elytraActive().value;
}

inline bool IsLaunchRunning(GameContext& game) {
    return !game.GetGroup(GameMatcher::LauncherActive()).empty();
}

inline bool IsAirStrikeRunning(GameContext& game) {
    return IsFlightRunning(game) || IsLaunchRunning(game);
}

/// A flight or a launch needs someone to aim at, and the camera to itself.
inline bool CanStartAirStrike(GameContext& game) {
    return IsAnyEnemyAlive(game) && !IsAirStrikeRunning(game);
}

}  // namespace Mechanics
