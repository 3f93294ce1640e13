#include "game/economy/coins/money_systems.h"

MoneySystems::MoneySystems(GameContext& /*game*/, StateContext& /*state*/, const GameConfig& /*config*/) {}
