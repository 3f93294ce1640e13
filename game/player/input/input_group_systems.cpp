#include "game/player/input/input_group_systems.h"

namespace Core::Input {

InputGroupSystems::InputGroupSystems(Contexts& /*contexts*/) {}

}  // namespace Core::Input
