/*
 * Declares the set of systems that run the hero, built from four contexts and the config.
 */
#pragma once

#include "game/core/prelude.h"

class GameConfig;

/// The hero.
class PlayerSystems final : public Systems {
public:
    PlayerSystems(GameContext& game, InputContext& input, StateContext& state, const GameConfig& config,
                  AdvContext& adv);
};
