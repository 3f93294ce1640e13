#pragma once

#include "game/core/prelude.h"

/// Has a spawn point or golem building reserve the first open, free wait point of its kind, and start training an ally
/// for it with `trainedSeconds` already done. Does nothing if there is no such point, or if the building has its giant.
void ReserveWaitPoint(GameContext& game, GameEntity& building, float trainedSeconds);
