#include "game/buildings/showcase/future_state_systems.h"

FutureStateSystems::FutureStateSystems(Contexts& /*contexts*/) {}
