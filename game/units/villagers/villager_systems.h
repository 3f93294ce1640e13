#pragma once

#include "game/core/prelude.h"

/// A caged villager's way from locked to unlocked, free and gone.
class VillagerSystems final : public Systems {
public:
    explicit VillagerSystems(GameContext& game);
};
