#include "game/mechanics/winner_flag/winner_flag_systems.h"

WinnerFlagSystems::WinnerFlagSystems(Contexts& /*contexts*/) {}
