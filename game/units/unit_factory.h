#pragma once

#include "game/core/entities.h"

class Bot;

/// Asks for an unarmed ally, whose view is already in the scene, to be made a unit at `position` in the next frame.
GameEntity& RequestAlly(GameContext& game, Bot& view, Vector3 position, int armorLevel);

/// Binds the view that `request` names to a new entity and gives it all that a unit of its kind has: flags, stats, path
/// agent and listeners. If the view is no unit, logs that and answers null. The request is the caller's to destroy.
GameEntity* CreateUnit(GameContext& game, const GameEntity& request);

/// The filter of the systems that serve requests for units.
bool IsCompleteUnitRequest(const GameEntity& request);
