#pragma once

#include "game/core/prelude.h"

class GameConfig;

/// Coins: the piles, the stacks on the hero's back, drops and chests.
class MoneySystems final : public Feature {
public:
    MoneySystems(GameContext& game, StateContext& state, const GameConfig& config);
};
