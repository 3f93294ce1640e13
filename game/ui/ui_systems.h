#pragma once

#include "game/core/prelude.h"

namespace UI {

/// The screens and everything on them.
class UISystems final : public Systems {
public:
    UISystems(GameContext& game, StateContext& state, UiContext& ui, AdvContext& adv);
};

}  // namespace UI
