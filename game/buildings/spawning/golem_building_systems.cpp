#include "game/buildings/spawning/golem_building_systems.h"

GolemBuildingSystems::GolemBuildingSystems(Contexts& /*contexts*/) {}
