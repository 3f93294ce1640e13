/*
 * Binds the parts of a sound recipe to named fields and sets the range of each. The nesting
 * follows the data: a recipe holds tracks, a track an instrument, an instrument overtones. Several
 * limits are what the synthesis relies on, since it divides by tempo and by the attack, decay and
 * release times without testing them.
 */
#include "engine/audio/sound_recipe.h"

#include <stdexcept>

#include "engine/audio/score.h"
#include "engine/content/fields.h"

namespace Engine {

// Must list the names in the order of the enumerators of Wave.
constexpr auto EnumNames(Wave) {
    return std::to_array<std::string_view>({"Sine", "Triangle", "Square", "Saw", "Noise"});
}

void Overtone::Describe(Fields& fields) {
    fields.Add("ratio", ratio).Above(0);
    fields.Add("volume", volume).AtLeast(0);
    fields.Add("decay", decay).Above(0);
}

void Instrument::Describe(Fields& fields) {
    fields.Add("wave", wave);
    fields.Add("overtones", overtones);
    fields.Add("detune", detune).Between(0, 100);
    fields.Add("attack", attack).Above(0);
    fields.Add("decay", decay).Above(0);
    fields.Add("sustain", sustain).Between(0, 1);
    fields.Add("release", release).Above(0).AtMost(10);
    fields.Add("slide", slide).Between(-60, 60);
    fields.Add("slideTime", slideTime).Above(0);
    fields.Add("vibrato", vibrato).Between(0, 12);
    fields.Add("vibratoRate", vibratoRate).Above(0);
    fields.Add("lowPass", lowPass).AtLeast(0);
    fields.Add("highPass", highPass).AtLeast(0);
    fields.Add("sweep", sweep).Between(-8, 8);
    fields.Add("sweepTime", sweepTime).Above(0);
}

void SoundTrack::Describe(Fields& fields) {
    fields.Add("instrument", instrument);
    fields.Add("phrases", phrases).Required();
    fields.Add("order", order);
    fields.Add("start", start).AtLeast(0);
    fields.Add("step", step).Above(0);
    // At most 1, so a note is let go no later than its last step ends; Measure counts on this for
    // the length of the sound.
    fields.Add("gate", gate).Above(0).AtMost(1);
    fields.Add("volume", volume).AtLeast(0);
    fields.Add("pan", pan).Between(-1, 1);
    fields.Add("reverb", reverb).Between(0, 1);
    // Arranges the track as a trial and throws the score away, so unreadable music is reported
    // with the other field faults. Only std::invalid_argument is turned into a message.
    fields.Check([this]() -> std::string {
        try {
            Arrange(*this);
            return {};
        } catch (const std::invalid_argument& error) {
            return error.what();
        }
    });
}

void SoundRecipe::Describe(Fields& fields) {
    fields.Add("tracks", tracks).Required();
    fields.Add("tempo", tempo).Above(0);
    fields.Add("peak", peak).Above(0).AtMost(1);
    fields.Add("seamless", seamless);
}

}  // namespace Engine
