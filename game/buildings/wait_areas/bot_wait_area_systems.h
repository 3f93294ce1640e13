#pragma once

#include "game/core/prelude.h"

/// The places where warriors wait for the attack.
class BotWaitAreaSystems final : public Systems {
public:
    explicit BotWaitAreaSystems(Contexts& contexts);
};
