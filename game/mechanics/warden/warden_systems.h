#pragma once

#include "game/core/prelude.h"

/// The hero's change into the warden and back.
class WardenSystems final : public Systems {
public:
    explicit WardenSystems(Contexts& contexts);
};
