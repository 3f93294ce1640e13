#pragma once

#include "game/core/prelude.h"

class GameConfig;

/// Beyond the front line the hero fights by himself: he picks the nearest enemy, winds up, strikes and recovers.
class PlayerAttackSystems final : public Systems {
public:
    PlayerAttackSystems(GameContext& game, const GameConfig& config);
};
