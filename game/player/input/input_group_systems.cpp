/*
 * Runs touch detection ahead of the joystick systems, which react to the touch entity it
 * publishes, and adds the button systems last.
 */
#include "game/player/input/input_group_systems.h"

#include "game/player/input/button_systems.h"
#include "game/player/input/joystick_systems.h"
#include "game/player/input/touch_detect_systems.h"

namespace Core::Input {

InputGroupSystems::InputGroupSystems(Contexts& contexts) {
    Add<TouchDetectSystems>(contexts.input);
    Add<JoystickSystems>(contexts.game, contexts.input, contexts.state);
    Add<UIButtonsInputSystems>(contexts);
}

}  // namespace Core::Input
