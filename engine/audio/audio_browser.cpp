#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <stdexcept>

#include "engine/audio/audio_platform.h"

// The browser's sound has none of the desktop's extensions: it mixes without a limiter, and cannot record.

namespace Engine::AudioPlatform {

Opened OpenDefault() {
    // The browser lets sound start only after the player's first touch; until then the device plays nothing.
    static constexpr std::array<ALCint, 1> kAttributes = {0};
    return {alcOpenDevice(nullptr), kAttributes.data()};
}

Opened OpenLoopback() {
    throw std::runtime_error("The browser's sound has no loopback device.");
}

void Render(ALCdevice* /*device*/, std::vector<float>& /*samples*/) {}

void PrepareSource(ALuint /*source*/) {}

// The browser has no threads.
std::launch Synthesis() {
    return std::launch::deferred;
}

}  // namespace Engine::AudioPlatform
