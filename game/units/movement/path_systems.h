#pragma once

#include "game/core/entities.h"

/// Steers chasing units at their targets, and carries requests from unit entities to their agents and arrivals back.
class AiPathfindingSystems final : public Systems {
public:
    explicit AiPathfindingSystems(GameContext& game);
};
