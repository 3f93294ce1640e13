#pragma once

#include "game/core/prelude.h"

/// The rendering camera and the virtual cameras.
class GameCameraSystems final : public Systems {
public:
    explicit GameCameraSystems(GameContext& game);
};
