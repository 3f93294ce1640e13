#pragma once

#include "game/core/prelude.h"

namespace Core::Input {

/// Turns the finger into touch data, the joystick and button commands.
class InputGroupSystems final : public Systems {
public:
    explicit InputGroupSystems(Contexts& contexts);
};

}  // namespace Core::Input
