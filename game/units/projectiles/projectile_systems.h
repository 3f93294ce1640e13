#pragma once

#include "game/core/entities.h"

/// The flight of arrows, flasks, fireballs and spit. It runs after the units, so a projectile takes its first step in
/// the frame of its launch, and its hits are applied in the frame after it lands.
class ProjectileSystems final : public Systems {
public:
    explicit ProjectileSystems(GameContext& game);
};
