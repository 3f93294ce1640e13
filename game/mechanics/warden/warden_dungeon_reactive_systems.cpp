#include "game/mechanics/warden/warden_dungeon_reactive_systems.h"

WardenDungeonReactiveSystems::WardenDungeonReactiveSystems(Contexts& /*contexts*/) {}
