#pragma once

#include <vector>

#include "engine/audio/sound_recipe.h"

namespace Engine {

/// The mono samples of one note that is held for `heldSeconds` and then released. `key` 69 is 440 Hz.
std::vector<float> RenderNote(const Instrument& instrument, int key, float heldSeconds);

}  // namespace Engine
