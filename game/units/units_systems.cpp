#include "game/units/units_systems.h"

UnitsSystems::UnitsSystems(Contexts& /*contexts*/, const GameConfig& /*config*/) {}
