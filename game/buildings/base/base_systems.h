#pragma once

#include "game/core/prelude.h"

/// Sets up the base and the point from which attacks start.
class BaseSystems final : public Systems {
public:
    explicit BaseSystems(Contexts& contexts);
};
