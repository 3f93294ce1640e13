#pragma once

#include "game/core/prelude.h"

namespace GameCamera {

/// The rendering camera, the virtual cameras, and the return to the base that starts the next stage.
class GameCameraSystems final : public Feature {
public:
    explicit GameCameraSystems(GameContext& game);
};

}  // namespace GameCamera
