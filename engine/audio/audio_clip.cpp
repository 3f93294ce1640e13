/*
 * Loads a clip's recipe and refuses one with no length or over 300 seconds.
 */
#include "engine/audio/audio_clip.h"

#include <fmt/format.h>

#include "engine/audio/synthesiser.h"
#include "engine/content/fields.h"

namespace Engine {

void AudioClip::Describe(Fields& fields) {
    static constexpr float kMaxLength = 300;

    _recipe.Describe(fields);
    fields.Check([this] {
        // Kept as a side effect of the check; until it runs, Length() gives 0.
        _length = SoundLength(_recipe);
        return _length > 0 && _length <= kMaxLength ? ""
                                                    : fmt::format("must last between 0 and {} seconds", kMaxLength);
    });
}

}  // namespace Engine
