#include "game/economy/chests/help_with_gold_for_user_reactive_systems.h"

HelpWithGoldForUserReactiveSystems::HelpWithGoldForUserReactiveSystems(Contexts& /*contexts*/) {}
