#pragma once

#include "game/core/prelude.h"

/// Notices when the player is short of gold.
class HelpWithGoldForUserReactiveSystems final : public Systems {
public:
    explicit HelpWithGoldForUserReactiveSystems(Contexts& contexts);
};
