#pragma once

#include "game/core/prelude.h"

class DebugLogConfig;

namespace Core::DataStorage {

/// Carries out the requests to load an entity's saved components, then those to save them.
class DataStorageGroupSystems final : public Systems {
public:
    DataStorageGroupSystems(GameContext& game, const DebugLogConfig& debugLog);
};

}  // namespace Core::DataStorage
