#include "game/buildings/base/base_systems.h"

BaseSystems::BaseSystems(Contexts& /*contexts*/) {}
