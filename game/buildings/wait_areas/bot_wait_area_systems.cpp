#include "game/buildings/wait_areas/bot_wait_area_systems.h"

BotWaitAreaSystems::BotWaitAreaSystems(Contexts& /*contexts*/) {}
