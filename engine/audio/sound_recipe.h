#pragma once

#include <string>
#include <vector>

namespace Engine {

class Fields;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// A sine above a note's own wave. A few of them that die away quickly make a bell or a wooden bar.
struct Overtone {
    /// Its frequency over the note's.
    float ratio = 2;
    float volume = 0.5f;
    /// Seconds in which it falls to about a third.
    float decay = 0.2f;

    void Describe(Fields& fields);
};

/// How one note sounds. Times are seconds, whatever the tempo.
struct Instrument {
    Wave wave = Wave::Sine;
    std::vector<Overtone> overtones;
    /// Cents between two copies of the wave, which thickens it; 0 plays one.
    float detune = 0;

    float attack = 0.003f;
    /// The time in which the level covers about two thirds of its way down to `sustain`.
    float decay = 0.2f;
    float sustain = 0;
    /// The fade after the note's end.
    float release = 0.05f;

    /// Semitones off pitch at the note's start. It glides home at the pace of `slideTime`.
    float slide = 0;
    float slideTime = 0.05f;
    /// Semitones to either side, and swings a second.
    float vibrato = 0;
    float vibratoRate = 5.5f;

    /// Filter corners in hertz; 0 is no filter.
    float lowPass = 0;
    float highPass = 0;
    /// Octaves by which the low-pass corner is off at the note's start. It settles at the pace of `sweepTime`.
    float sweep = 0;
    float sweepTime = 0.1f;

    void Describe(Fields& fields);
};

/// One instrument and what it plays.
struct SoundTrack {
    Instrument instrument;
    /// Written music; see `ParsePhrase`.
    std::vector<std::string> phrases;
    /// The phrases to play, by letter: "AABA". Empty plays each once.
    std::string order;
    /// Beats before the first step, and beats a step.
    float start = 0;
    float step = 1;
    /// The share of its steps for which a note is held.
    float gate = 1;
    float volume = 1;
    /// -1 is left and 1 right.
    float pan = 0;
    /// How much of the track is heard again from the room.
    float reverb = 0;

    void Describe(Fields& fields);
};

/// Everything that the synthesiser needs to make a sound or a piece of music.
struct SoundRecipe {
    std::vector<SoundTrack> tracks;
    /// Beats a minute. At 60 a beat is a second, which suits sound effects.
    float tempo = 60;
    /// The finished sound is scaled so that its loudest sample is this, so a recipe cannot clip.
    float peak = 0.5f;
    /// Ends with its last step; whatever rings on past it is heard at the beginning, so a loop has no seam.
    bool seamless = false;

    void Describe(Fields& fields);
};

}  // namespace Engine
