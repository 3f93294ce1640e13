#pragma once

#include "game/core/prelude.h"

/// Seconds for which the hero stands in a zone for each coin that changes hands.
inline constexpr float kSpendTick = 0.1f;

/// Starts a tick for every hero who has none running.
inline void GiveSpendTick(const GameGroup& heroes) {
    for (GameEntity& hero : heroes) {
        if (!hero.hasTimerMoveCurrency()) hero.AddTimerMoveCurrency(kSpendTick);
    }
}
