#pragma once

#include "game/core/prelude.h"

/// What all buildings and zones share, such as the hero standing inside.
class GeneralSystems final : public Systems {
public:
    explicit GeneralSystems(Contexts& contexts);
};
