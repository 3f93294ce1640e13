#pragma once

#include "game/core/prelude.h"

/// The airport and the bombing flight.
class ElytraWingsSystems final : public Feature {
public:
    explicit ElytraWingsSystems(Contexts& contexts);
};
