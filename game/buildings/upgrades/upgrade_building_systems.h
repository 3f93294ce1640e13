#pragma once

#include "game/core/prelude.h"

/// The zones that upgrade buildings.
class UpgradeBuildingSystems final : public Systems {
public:
    explicit UpgradeBuildingSystems(Contexts& contexts);
};
