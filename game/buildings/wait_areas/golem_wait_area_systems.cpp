#include "game/buildings/wait_areas/golem_wait_area_systems.h"

GolemWaitAreaSystems::GolemWaitAreaSystems(Contexts& /*contexts*/) {}
