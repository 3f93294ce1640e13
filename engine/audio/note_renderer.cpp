/*
 * Turns an instrument, a key and a held time into mono samples. RenderNote sizes the buffer, adds
 * up the waves, filters the sum and then shapes its loudness, each pass working in place on the
 * same samples. Pitch, volume and filter corner are worked out once per block of kControlInterval
 * samples, since they need costly functions and change slowly. Time is counted from the note's
 * start throughout, and Fall gives decays, slides and sweeps the same curve.
 */
#include "engine/audio/note_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synthesiser.h"
#include "engine/math/random.h"

namespace Engine {
namespace {

constexpr float kSamplePeriod = 1.0f / kSampleRate;
/// The highest frequency made or filtered at, as a share of the sample rate.
constexpr float kHighestFrequency = 0.45f;
/// Pitch, level and filter are worked out anew after this many samples.
constexpr std::size_t kControlInterval = 16;
/// A held note finds its vibrato over this many seconds, as a player's does.
constexpr float kVibratoOnset = 0.25f;

/// 1 at time 0, and about a third after every `pace` seconds.
float Fall(float time, float pace) {
    constexpr float kInaudibleAfter = 20;  // also keeps the samples out of the slow denormal range
    return time < kInaudibleAfter * pace ? std::exp(-time / pace) : 0;
}

// Keeps its phase, from 0 up to 1, between calls, so the pitch can change from block to block
// without a jump in the wave.
class Oscillator {
public:
    /// `increment` is the frequency in cycles a sample.
    float Next(Wave wave, float increment) {
        _phase += increment;
        // One subtraction is enough, because AddWave passes no increment above kHighestFrequency,
        // which is less than a whole cycle.
        if (_phase >= 1) _phase -= 1;
        switch (wave) {
            case Wave::Sine:
                return std::sin(2 * kPi * _phase);
            case Wave::Triangle:
                return 1 - 4 * std::abs(_phase - 0.5f);
            case Wave::Square:
                // The difference of two ramps half a cycle apart is a square: at phase 0.25 it is
                // 0.5 - (-0.5) = 1, and at 0.75 it is -1. Both of its edges get the rounding of
                // Ramp.
                return Ramp(_phase < 0.5f ? _phase + 0.5f : _phase - 0.5f, increment) - Ramp(_phase, increment);
            case Wave::Saw:
                return Ramp(_phase, increment);
            case Wave::Noise:
                return _noise.Range(-1.0f, 1.0f);
        }
        return 0;
    }

private:
    /// A rise from -1 to 1 whose drop is rounded over two samples: a sheer one whistles on high notes.
    static float Ramp(float phase, float increment) {
        const float sheer = 2 * phase - 1;
        // The sample after the drop is lifted and the one before it lowered, more so the nearer
        // they are. At the drop itself both sides come to 0: -1 + 1 here, and 1 - 1 below.
        if (phase < increment) {
            const float nearness = 1 - phase / increment;
            return sheer + nearness * nearness;
        }
        if (phase > 1 - increment) {
            const float nearness = 1 - (1 - phase) / increment;
            return sheer - nearness * nearness;
        }
        return sheer;
    }

    float _phase = 0;
    RandomSource _noise;
};

/// A two-pole filter that stays stable while its corner moves.
class Filter {
public:
    void SetCorner(float hertz) {
        // The cap keeps the tangent finite, as it would grow without bound towards half the sample
        // rate.
        _gain = std::tan(kPi * std::min(hertz * kSamplePeriod, kHighestFrequency));
        _scale = 1 / (1 + _gain * (_gain + kDamping));
    }

    float Low(float input) { return Step(input).low; }
    float High(float input) { return Step(input).high; }

private:
    static constexpr float kDamping = 1.2f;

    struct Output {
        float low;
        float high;
    };

    // Solves for `high` first, with the feedback of this very sample already counted in through
    // `_scale`. `_band` and `_low` are the memory of two integrators and must be updated last,
    // since the outputs are made from their old values.
    Output Step(float input) {
        const float high = (input - (kDamping + _gain) * _band - _low) * _scale;
        const float band = _gain * high + _band;
        const float low = _gain * band + _low;
        _band = band + _gain * high;
        _low = low + _gain * band;
        return {low, high};
    }

    float _gain = 0;
    float _scale = 1;
    float _band = 0;
    float _low = 0;
};

// Loudness at `time`: a straight attack, a decay from 1 towards `sustain`, and a release. Attack,
// decay and release are divisors here, so they must be above 0, as Instrument::Describe demands.
float Level(const Instrument& instrument, float time, float heldSeconds) {
    const float rise = std::min(time / instrument.attack, 1.0f);
    const float body =
        std::lerp(instrument.sustain, 1.0f, Fall(std::max(time - instrument.attack, 0.0f), instrument.decay));
    // Stays 1 until the note is let go. With a release of 0.2 s, 0.1 s after the end gives 0.5,
    // which squared leaves a quarter of the level.
    const float left = std::clamp(1 - (time - heldSeconds) / instrument.release, 0.0f, 1.0f);
    return rise * body * left * left;
}

/// Cycles a sample.
float Increment(const Instrument& instrument, int key, float time) {
    const float vibrato =
        instrument.vibrato * std::min(time / kVibratoOnset, 1.0f) * std::sin(2 * kPi * instrument.vibratoRate * time);
    // Key 81 without slide or vibrato is 12 semitones up, so 440 Hz doubles to 880 Hz, about 0.02
    // cycles a sample.
    const float semitones =
        static_cast<float>(key - 69) + instrument.slide * Fall(time, instrument.slideTime) + vibrato;
    return std::min(440 * std::exp2(semitones / 12) * kSamplePeriod, kHighestFrequency);
}

/// Adds a wave at `ratio` times the note's frequency. `volumeAt` maps seconds to its volume.
template <typename Volume>
void AddWave(std::vector<float>& samples, const Instrument& instrument, int key, Wave wave, float ratio,
             Volume volumeAt) {
    Oscillator oscillator;
    for (std::size_t first = 0; first < samples.size(); first += kControlInterval) {
        const float time = static_cast<float>(first) * kSamplePeriod;
        const float increment = ratio * Increment(instrument, key, time);
        const float volume = volumeAt(time);
        // Leaves out blocks that would be silent or too high to be made cleanly; the phase waits
        // meanwhile.
        if (volume == 0 || increment > kHighestFrequency) continue;

        const std::size_t end = std::min(first + kControlInterval, samples.size());
        for (std::size_t i = first; i < end; ++i) samples[i] += volume * oscillator.Next(wave, increment);
    }
}

void AddWaves(std::vector<float>& samples, const Instrument& instrument, int key) {
    if (instrument.detune == 0) {
        AddWave(samples, instrument, key, instrument.wave, 1, [](float) { return 1.0f; });
    } else {
        // Unequal volumes, so that the two never cancel out.
        const float ratio = std::exp2(instrument.detune / 2400);
        // Each copy is moved by half of `detune`: 10 cents puts one 5 cents above the note and the
        // other 5 below.
        AddWave(samples, instrument, key, instrument.wave, ratio, [](float) { return 0.65f; });
        AddWave(samples, instrument, key, instrument.wave, 1 / ratio, [](float) { return 0.35f; });
    }
    for (const Overtone& overtone : instrument.overtones) {
        AddWave(samples, instrument, key, Wave::Sine, overtone.ratio,
                [&](float time) { return overtone.volume * Fall(time, overtone.decay); });
    }
}

void ApplyFilters(std::vector<float>& samples, const Instrument& instrument) {
    if (instrument.highPass > 0) {
        Filter filter;
        filter.SetCorner(instrument.highPass);
        for (float& sample : samples) sample = filter.High(sample);
    }
    if (instrument.lowPass <= 0) return;

    Filter filter;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Only the corner is renewed here; the filter's memory runs on. With `lowPass` 500 and
        // `sweep` 2 the corner starts at 2000 Hz and settles towards 500.
        if (i % kControlInterval == 0) {
            const float octaves = instrument.sweep * Fall(static_cast<float>(i) * kSamplePeriod, instrument.sweepTime);
            filter.SetCorner(instrument.lowPass * std::exp2(octaves));
        }
        samples[i] = filter.Low(samples[i]);
    }
}

void ApplyEnvelope(std::vector<float>& samples, const Instrument& instrument, float heldSeconds) {
    float level = 0;
    for (std::size_t first = 0; first < samples.size(); first += kControlInterval) {
        // Takes the level at the block's end and draws a straight line to it from the last one.
        // Starting from 0 and joining block to block avoids steps, which would be heard as clicks.
        const float next = Level(instrument, static_cast<float>(first + kControlInterval) * kSamplePeriod, heldSeconds);
        const float slope = (next - level) / kControlInterval;
        const std::size_t count = std::min(kControlInterval, samples.size() - first);
        for (std::size_t i = 0; i < count; ++i) samples[first + i] *= level + slope * static_cast<float>(i);
        level = next;
    }
}

}  // namespace

// The buffer covers the release too: 0.75 s held and 0.25 s of release make 44100 samples. The
// envelope comes last so that it also fades what the filters let ring on.
std::vector<float> RenderNote(const Instrument& instrument, int key, float heldSeconds) {
    std::vector<float> samples(static_cast<std::size_t>((heldSeconds + instrument.release) * kSampleRate));
    AddWaves(samples, instrument, key);
    ApplyFilters(samples, instrument);
    ApplyEnvelope(samples, instrument, heldSeconds);
    return samples;
}

}  // namespace Engine
