#include "game/buildings/spawning/bot_spawn_building_systems.h"

BotSpawnBuildingSystems::BotSpawnBuildingSystems(Contexts& /*contexts*/) {}
