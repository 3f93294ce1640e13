#include "game/mechanics/warden/warden_systems.h"

WardenSystems::WardenSystems(Contexts& /*contexts*/) {}
