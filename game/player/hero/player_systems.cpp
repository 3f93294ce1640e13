#include "game/player/hero/player_systems.h"

PlayerSystems::PlayerSystems(GameContext& /*game*/, InputContext& /*input*/, StateContext& /*state*/,
                             const GameConfig& /*config*/, AdvContext& /*adv*/) {}
