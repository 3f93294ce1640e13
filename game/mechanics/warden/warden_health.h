#pragma once

#include "game/core/configs/game_config.h"
#include "game/core/prelude.h"

/// The health that the hero would begin the warden form with now. Late in the game it no longer grows with him.
inline int FullWardenHealth(const GameEntity& hero, const GameEntity& user) {
    constexpr int kFixedHealthLevel = 10;
    constexpr int kFixedHealth = 400;
    if (user.userDataPlayerLevel().value >= kFixedHealthLevel) return kFixedHealth;
    return hero.maxHealth().value * ConfigsCatalogsManager::GetConfig<GameConfig>().wardenHealthMultiplay;
}
