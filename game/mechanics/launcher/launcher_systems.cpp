#include "game/mechanics/launcher/launcher_systems.h"

LauncherSystems::LauncherSystems(Contexts& /*contexts*/) {}
