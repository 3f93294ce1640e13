/*
 * Makes a whole recipe into 16-bit stereo samples. Measure finds the length from the scores alone,
 * which sizes one Mix that all tracks are added to. AddTrack renders notes and places them in the
 * left, right and room channels, AddReverb turns the room channel into echoes, WrapAround folds
 * the tail of a seamless sound onto its start, and Interleave scales the result. The order
 * matters, as each stage needs the finished sum of the one before.
 */
#include "engine/audio/synthesiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

#include "engine/audio/note_renderer.h"
#include "engine/audio/score.h"

namespace Engine {
namespace {

/// Seconds for which the room is heard after the last note.
constexpr double kReverbTail = 0.9;

// The three channels are of equal length, and the loops below index them together.
struct Mix {
    explicit Mix(std::size_t frames) : left(frames), right(frames), room(frames) {}

    std::vector<float> left;
    std::vector<float> right;
    /// What the reverb is fed.
    std::vector<float> room;
};

struct Timing {
    /// Seconds until the last step ends, and until the last sound has died away.
    double written = 0;
    double ringing = 0;
};

// With `start` 1, `step` 0.5 and a tempo of 120, step 4 comes at (1 + 2) * 60 / 120 = 1.5 s.
double StepTime(const SoundRecipe& recipe, const SoundTrack& track, int step) {
    return (track.start + static_cast<double>(track.step) * step) * 60 / recipe.tempo;
}

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

// Takes the latest end over all tracks, as they may differ in length. The release is counted from
// the last step's end even when the track closes with a rest, so `ringing` may run longer than the
// sound.
Timing Measure(const SoundRecipe& recipe) {
    Timing timing;
    for (const SoundTrack& track : recipe.tracks) {
        const double end = StepTime(recipe, track, Arrange(track).steps);
        timing.written = std::max(timing.written, end);
        timing.ringing =
            std::max(timing.ringing, end + track.instrument.release + (track.reverb > 0 ? kReverbTail : 0));
    }
    return timing;
}

void AddTrack(Mix& mix, const SoundRecipe& recipe, const SoundTrack& track) {
    // The squares of the gains add up to 2 at any pan, so a track keeps its power as it moves: 1
    // and 1 in the middle, 0 and about 1.41 at the right.
    const float leftGain = std::sqrt(1 - track.pan);
    const float rightGain = std::sqrt(1 + track.pan);
    const float heldPerStep = track.step * track.gate * 60 / recipe.tempo;

    // A tune has few different notes, so each is rendered once for its key and length.
    std::map<std::pair<int, int>, std::vector<float>> rendered;
    for (const Note& note : Arrange(track).notes) {
        // The first use of a pair creates an empty entry, which is the sign to render it. Volume
        // is no part of the key because it is applied while mixing.
        std::vector<float>& samples = rendered[{note.key, note.length}];
        if (samples.empty())
            samples = RenderNote(track.instrument, note.key, heldPerStep * static_cast<float>(note.length));

        const std::size_t first = Frames(StepTime(recipe, track, note.start));
        // `first` never passes the end of the mix, because Measure puts `ringing` after every
        // note's start; otherwise this unsigned subtraction would wrap.
        const std::size_t count = std::min(samples.size(), mix.left.size() - first);
        for (std::size_t i = 0; i < count; ++i) {
            const float sample = samples[i] * note.volume * track.volume;
            mix.left[first + i] += sample * leftGain;
            mix.right[first + i] += sample * rightGain;
            mix.room[first + i] += sample * track.reverb;
        }
    }
}

/// Four delay lines of unrelated lengths that feed one another, each losing some treble on every round.
void AddReverb(Mix& mix) {
    constexpr std::array<std::size_t, 4> kDelays = {1327, 1783, 2251, 2843};
    constexpr float kFeedback = 0.72f;
    constexpr float kBrightness = 0.45f;
    constexpr float kDenormalGuard = 1e-12f;

    std::array<std::vector<float>, 4> lines;
    for (std::size_t line = 0; line < lines.size(); ++line) lines[line].resize(kDelays[line]);
    std::array<std::size_t, 4> cursors{};
    std::array<float, 4> heard{};

    for (std::size_t i = 0; i < mix.room.size(); ++i) {
        for (std::size_t line = 0; line < lines.size(); ++line) {
            // Moves only part of the way to the delayed sample, which dulls the treble a little
            // more on every round.
            heard[line] += kBrightness * (lines[line][cursors[line]] - heard[line]);
        }
        // Taking half the sum from every line scatters the echoes and keeps their energy.
        const float scattered = (heard[0] + heard[1] + heard[2] + heard[3]) / 2;
        for (std::size_t line = 0; line < lines.size(); ++line) {
            // The slot is read above before it is overwritten here, so each line delays by its
            // full length. Feedback below 1 lets the echoes die away, and the guard keeps the
            // fading values from becoming denormal and slow.
            lines[line][cursors[line]] = mix.room[i] / 2 + kFeedback * (heard[line] - scattered) + kDenormalGuard;
            if (++cursors[line] == kDelays[line]) cursors[line] = 0;
        }
        // The sides hear different lines, which spreads the one room channel over both ears.
        mix.left[i] += heard[0] - heard[2];
        mix.right[i] += heard[1] - heard[3];
    }
}

/// Cuts the channel to `frames` and lays what was cut off over its beginning.
void WrapAround(std::vector<float>& channel, std::size_t frames) {
    if (frames == 0) return;
    // The remainder lets a tail longer than the piece go round more than once: with 100 frames,
    // frame 250 lands on 50.
    for (std::size_t i = frames; i < channel.size(); ++i) channel[i % frames] += channel[i];
    channel.resize(frames);
}

std::vector<std::int16_t> Interleave(const Mix& mix, float peak) {
    // Starting above 0 avoids a division by zero when the mix is silent.
    float loudest = std::numeric_limits<float>::epsilon();
    for (std::size_t i = 0; i < mix.left.size(); ++i) {
        loudest = std::max(loudest, std::max(std::abs(mix.left[i]), std::abs(mix.right[i])));
    }

    // One scale serves both channels, which keeps the panning. With `peak` 0.5 and a loudest
    // sample of 2, that sample becomes 16383.
    const float scale = peak / loudest * std::numeric_limits<std::int16_t>::max();
    std::vector<std::int16_t> samples(2 * mix.left.size());
    for (std::size_t i = 0; i < mix.left.size(); ++i) {
        samples[2 * i] = static_cast<std::int16_t>(mix.left[i] * scale);
        samples[2 * i + 1] = static_cast<std::int16_t>(mix.right[i] * scale);
    }
    return samples;
}

}  // namespace

float SoundLength(const SoundRecipe& recipe) {
    const Timing timing = Measure(recipe);
    // Matches what Synthesise keeps: a seamless sound is cut at its last step.
    return static_cast<float>(recipe.seamless ? timing.written : timing.ringing);
}

std::vector<std::int16_t> Synthesise(const SoundRecipe& recipe) {
    const Timing timing = Measure(recipe);
    Mix mix(Frames(timing.ringing));
    for (const SoundTrack& track : recipe.tracks) AddTrack(mix, recipe, track);
    AddReverb(mix);
    // Wrapping follows the reverb so that the echoes are carried over too, and precedes the
    // scaling because the overlap can raise the loudest sample.
    if (recipe.seamless) {
        WrapAround(mix.left, Frames(timing.written));
        WrapAround(mix.right, Frames(timing.written));
    }
    return Interleave(mix, recipe.peak);
}

}  // namespace Engine
