#pragma once

#include "game/core/prelude.h"

/// The towering knight that the hero can turn into. Its object is a child of the hero's, hidden until then.
class WardenView final : public MonoBehAdvGame {
public:
    void Init(GameEntity& entity) override;
};
