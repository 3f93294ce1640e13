#pragma once

#include "game/core/prelude.h"

namespace UI {

/// Offers the attack pad while the hero stands on the attack start point, and answers a tap on it.
class UIAttackPadSystems final : public Systems {
public:
    UIAttackPadSystems(GameContext& game, UiContext& ui);
};

/// Shows the hero's or the warden's health bar for a moment after each change.
class UIPlayerHUDSystems final : public Systems {
public:
    UIPlayerHUDSystems(GameContext& game, UiContext& ui);
};

}  // namespace UI
