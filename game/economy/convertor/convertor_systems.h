#pragma once

#include "game/core/prelude.h"

/// Changes gold into silver.
class ConvertorSystems final : public Systems {
public:
    explicit ConvertorSystems(Contexts& contexts);
};
