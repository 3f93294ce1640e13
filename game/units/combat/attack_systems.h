#pragma once

#include "game/core/entities.h"

class GameConfig;

/// The cycle in which every unit but the hero attacks: wind up standing still, strike once, recharge.
class AttackSystems final : public Systems {
public:
    AttackSystems(GameContext& game, const GameConfig& config);
};
