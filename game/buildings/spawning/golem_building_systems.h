#pragma once

#include "game/core/prelude.h"

/// The buildings that raise stone giants.
class GolemBuildingSystems final : public Systems {
public:
    explicit GolemBuildingSystems(Contexts& contexts);
};
