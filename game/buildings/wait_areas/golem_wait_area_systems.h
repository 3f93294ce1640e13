#pragma once

#include "game/core/prelude.h"

/// The places where stone giants wait for the attack.
class GolemWaitAreaSystems final : public Systems {
public:
    explicit GolemWaitAreaSystems(Contexts& contexts);
};
