#pragma once

#include "game/core/entities.h"

/// An ally's life from the door of its building, by way of the armoury and its wait point, into battle.
class BotSystems final : public Systems {
public:
    explicit BotSystems(GameContext& game);
};
