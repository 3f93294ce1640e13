#include "game/ui/ui_systems.h"

namespace UI {

UISystems::UISystems(GameContext& /*game*/, StateContext& /*state*/, UiContext& /*ui*/, AdvContext& /*adv*/) {}

}  // namespace UI
