#pragma once

#include "game/core/prelude.h"

/// Marks where the hero starts, and comes back after a death or a stage.
class PlayerStartPoint final : public Behaviour {
public:
    /// Throws when the scene has no start point.
    static Vector3 Position();
};
