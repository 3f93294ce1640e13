#pragma once

#include "game/core/prelude.h"

/// Decides when an advertisement interrupts the game.
class InterstitialSystems final : public Systems {
public:
    explicit InterstitialSystems(Contexts& contexts);
};
