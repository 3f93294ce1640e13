#pragma once

#include "game/core/prelude.h"

/// The timed offers of a reward for an advertisement.
class RewardSystems final : public Systems {
public:
    explicit RewardSystems(Contexts& contexts);
};
