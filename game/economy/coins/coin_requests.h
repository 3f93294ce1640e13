#pragma once

#include "game/core/prelude.h"

enum class Metal { Gold, Silver };

/// Asks for one coin. The caller adds the marks that say where it belongs, and a `Position` if it has one.
inline GameEntity& RequestCoin(GameContext& game, Metal metal) {
    GameEntity& request = game.CreateEntity();
    request.isRequestMoney(true);
    request.isGold(metal == Metal::Gold);
    request.isSilver(metal == Metal::Silver);
    return request;
}
