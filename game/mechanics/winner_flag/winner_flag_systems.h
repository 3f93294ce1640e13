#pragma once

#include "game/core/prelude.h"

/// The capture of the flag and the advance to the next stage.
class WinnerFlagSystems final : public Systems {
public:
    explicit WinnerFlagSystems(Contexts& contexts);
};
