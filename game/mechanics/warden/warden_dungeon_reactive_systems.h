#pragma once

#include "game/core/prelude.h"

/// The dungeon in which the hero becomes the warden.
class WardenDungeonReactiveSystems final : public Systems {
public:
    explicit WardenDungeonReactiveSystems(Contexts& contexts);
};
