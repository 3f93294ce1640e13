#pragma once

#include "game/core/entities.h"

/// Bots fight squad by squad: each chases a random member of its squad and strikes whoever is nearest.
class BotDefineTargetsSystems final : public Systems {
public:
    explicit BotDefineTargetsSystems(GameContext& game);
};

/// Enemies guard their posts: each chases only those who come near its post, and walks back when they are gone.
class EnemySystems final : public Systems {
public:
    explicit EnemySystems(GameContext& game);
};
