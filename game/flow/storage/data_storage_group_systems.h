#pragma once

#include "game/core/prelude.h"

class DebugLogConfig;

namespace Core::DataStorage {

/// Carries out the requests to load an entity's saved components, then those to save them.
class DataStorageGroupSystems final : public Systems {
public:
    DataStorageGroupSystems(GameContext& game, const DebugLogConfig& debugLog);
};

/// Writes the entity's saved components into the store at once, so that they are in this frame's commit, and has that
/// commit made durable: for progress that the player is shown as won, which a save request would write only in the
/// next frame, after the player has seen it. The entity must have a key.
void SaveDurably(const GameEntity& entity, GameContext& game);

}  // namespace Core::DataStorage
