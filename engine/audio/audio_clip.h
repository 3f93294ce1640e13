#pragma once

#include <string_view>

#include "engine/audio/sound_recipe.h"

namespace Engine {

/// A sound or a piece of music, as a file of content/sounds/. Loading checks the recipe and makes no samples.
class AudioClip {
public:
    static constexpr std::string_view kFolder = "sounds";

    void Describe(Fields& fields);

    const SoundRecipe& Recipe() const { return _recipe; }
    /// Seconds, at pitch 1.
    float Length() const { return _length; }

private:
    SoundRecipe _recipe;
    float _length = 0;
};

}  // namespace Engine
