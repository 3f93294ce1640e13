#pragma once

#include "game/core/prelude.h"

/// Turns silver into weapons.
class ArmourySystems final : public Systems {
public:
    explicit ArmourySystems(Contexts& contexts);
};
