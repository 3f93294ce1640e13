#pragma once

#include "game/core/prelude.h"

/// Pays into the zone that the hero stands in, a coin a tick.
class SpendMoneySystems final : public Systems {
public:
    explicit SpendMoneySystems(Contexts& contexts);
};
