#include "game/units/projectiles/projectile_systems.h"

ProjectileSystems::ProjectileSystems(GameContext& /*game*/) {}
