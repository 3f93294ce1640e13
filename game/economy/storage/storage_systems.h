#pragma once

#include "game/core/prelude.h"

/// The storage that gathers silver.
class StorageSystems final : public Feature {
public:
    explicit StorageSystems(Contexts& contexts);
};
