#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/sound_recipe.h"

namespace Engine {

/// Stereo frames a second, of every clip and of the recorded mix.
inline constexpr int kSampleRate = 44100;

/// The seconds that the recipe will last, worked out without making a sample. Throws std::invalid_argument when its
/// music cannot be read.
float SoundLength(const SoundRecipe& recipe);

/// Left and right samples in turn. The same recipe always gives the same samples.
std::vector<std::int16_t> Synthesise(const SoundRecipe& recipe);

}  // namespace Engine
