#pragma once

#include "game/core/prelude.h"

/// The zone that raises the hero's level.
class PlayerUpgradeBuildingSystems final : public Systems {
public:
    explicit PlayerUpgradeBuildingSystems(Contexts& contexts);
};
