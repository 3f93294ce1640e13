#include "game/mechanics/flight/elytra_wings_systems.h"

ElytraWingsSystems::ElytraWingsSystems(Contexts& /*contexts*/) {}
