#include "game/buildings/hero_upgrade/player_upgrade_building_systems.h"

PlayerUpgradeBuildingSystems::PlayerUpgradeBuildingSystems(Contexts& /*contexts*/) {}
