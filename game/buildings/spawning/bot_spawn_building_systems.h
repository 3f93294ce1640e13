#pragma once

#include "game/core/prelude.h"

/// The buildings that train warriors.
class BotSpawnBuildingSystems final : public Systems {
public:
    explicit BotSpawnBuildingSystems(Contexts& contexts);
};
