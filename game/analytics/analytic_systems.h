#pragma once

#include "game/core/prelude.h"

namespace Core::Analytics {

/// Turns what happens in the game into analytics events.
class AnalyticSystems final : public Systems {
public:
    AnalyticSystems(AnalyticContext& analytic, GameContext& game, StateContext& state, UiContext& ui);
};

}  // namespace Core::Analytics
