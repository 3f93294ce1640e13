#pragma once

#include "game/core/prelude.h"

/// Arrows, flasks, fireballs and spit.
class ProjectileSystems final : public Systems {
public:
    explicit ProjectileSystems(GameContext& game);
};
