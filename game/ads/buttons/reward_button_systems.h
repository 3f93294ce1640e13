#pragma once

#include "game/core/prelude.h"

/// The rules behind the six reward buttons: their readiness, the way from a tap to the reward, the buffs' timers and
/// when the two columns slide away. They run with the interface, just before the offers' cycles.
class RewardButtonSystems final : public Systems {
public:
    explicit RewardButtonSystems(Contexts& contexts);
};
