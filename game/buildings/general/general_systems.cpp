#include "game/buildings/general/general_systems.h"

GeneralSystems::GeneralSystems(Contexts& /*contexts*/) {}
