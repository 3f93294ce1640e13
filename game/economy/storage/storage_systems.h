#pragma once

#include "game/core/prelude.h"

/// The chest in which the hero keeps silver.
class StorageSystems final : public Feature {
public:
    explicit StorageSystems(Contexts& contexts);
};
