#include "game/flow/saving/save_systems.h"

SaveSystems::SaveSystems(Contexts& /*contexts*/) {}
