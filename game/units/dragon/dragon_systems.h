#pragma once

#include "game/core/prelude.h"

class GameConfig;

/// The dragon comes when it is granted, fights as any ally does, and leaves when its time or the enemies are gone.
class DragonSystems final : public Systems {
public:
    DragonSystems(GameContext& game, const GameConfig& config);
};
