#pragma once

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/synthesiser.h"

// Measures of what `AudioOutput::Record` returns.

inline float Peak(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

/// The root of the mean square.
inline float Loudness(std::span<const float> samples) {
    double sum = 0;
    for (const float sample : samples) sum += sample * sample;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

/// The hertz of a pure tone, from how often the left channel rises through zero.
inline float Frequency(std::span<const float> samples) {
    int rises = 0;
    for (std::size_t i = 2; i < samples.size(); i += 2) {
        if (samples[i - 2] < 0 && samples[i] >= 0) ++rises;
    }
    return static_cast<float>(2 * rises) * Engine::kSampleRate / static_cast<float>(samples.size());
}
