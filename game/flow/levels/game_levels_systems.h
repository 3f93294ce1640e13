#pragma once

#include "game/core/prelude.h"

/// Replaces the stage on request.
class GameLevelsSystems final : public Systems {
public:
    explicit GameLevelsSystems(GameContext& game);
};
