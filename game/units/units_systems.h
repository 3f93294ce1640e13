#pragma once

#include "game/core/prelude.h"

class GameConfig;

/// Allied and enemy units.
class UnitsSystems final : public Systems {
public:
    UnitsSystems(Contexts& contexts, const GameConfig& config);
};
