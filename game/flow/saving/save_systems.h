#pragma once

#include "game/core/prelude.h"

/// Saves and restores the buildings and the battlefield.
class SaveSystems final : public Systems {
public:
    explicit SaveSystems(Contexts& contexts);
};
