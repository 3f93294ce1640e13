#pragma once

#include "game/core/prelude.h"

namespace Core::ApplicationStates {

/// Leads from one state of the application to the next.
class ApplicationStateTransitionSystems final : public Systems {
public:
    ApplicationStateTransitionSystems(GameContext& game, LevelContext& level, StateContext& state);
};

}  // namespace Core::ApplicationStates
