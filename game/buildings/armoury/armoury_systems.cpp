#include "game/buildings/armoury/armoury_systems.h"

ArmourySystems::ArmourySystems(Contexts& /*contexts*/) {}
