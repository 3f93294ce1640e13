#include "game/economy/convertor/convertor_systems.h"

ConvertorSystems::ConvertorSystems(Contexts& /*contexts*/) {}
