#pragma once

#include "game/core/prelude.h"

/// Shows newly unlocked buildings with the camera.
class FutureStateSystems final : public Feature {
public:
    explicit FutureStateSystems(Contexts& contexts);
};
