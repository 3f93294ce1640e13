#include "game/buildings/upgrades/upgrade_building_systems.h"

UpgradeBuildingSystems::UpgradeBuildingSystems(Contexts& /*contexts*/) {}
