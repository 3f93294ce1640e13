#pragma once

#include "game/core/prelude.h"

/// Throws a powder keg at an enemy squad.
class LauncherSystems final : public Systems {
public:
    explicit LauncherSystems(Contexts& contexts);
};
