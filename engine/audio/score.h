#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/sound_recipe.h"

namespace Engine {

struct Note {
    /// In steps.
    int start = 0;
    int length = 1;
    /// Semitones; 60 is C4 and 69 is A4, 440 Hz.
    int key = 69;
    float volume = 1;
};

struct Score {
    std::vector<Note> notes;
    int steps = 0;
};

/// Reads written music, one word a step: a note ("C4", "F#5", "Bb2"), a chord ("C4+E4+G4"), "x" for a drum stroke, "-"
/// to hold the last word and "." to rest. A word that ends in "!" is accented and one that ends in "?" soft. "|" is a
/// bar line and takes no time. Throws std::invalid_argument for any other word and for bars of unequal length.
Score ParsePhrase(std::string_view phrase);

/// The track's phrases, one after the other in its order. Throws std::invalid_argument.
Score Arrange(const SoundTrack& track);

}  // namespace Engine
