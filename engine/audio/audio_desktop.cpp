#include <AL/al.h>
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>

#include "engine/audio/audio_platform.h"
#include "engine/audio/synthesiser.h"

namespace Engine::AudioPlatform {

Opened OpenDefault() {
    // On a machine without a device the system's sound libraries print a screenful about it, which would bury our one
    // warning, so standard error is shut while they look.
    const int standardError = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    const bool shut = standardError >= 0 && nowhere >= 0 && dup2(nowhere, STDERR_FILENO) >= 0;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (shut) dup2(standardError, STDERR_FILENO);
    if (standardError >= 0) close(standardError);
    if (nowhere >= 0) close(nowhere);

    // The limiter turns a pile of loud sounds down instead of letting it crackle.
    static constexpr std::array<ALCint, 3> kAttributes = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    return {device, kAttributes.data()};
}

Opened OpenLoopback() {
    // No limiter, so that a recording shows the mix as loud as it is.
    static constexpr std::array<ALCint, 9> kAttributes = {ALC_FREQUENCY,
                                                          kSampleRate,  //
                                                          ALC_FORMAT_CHANNELS_SOFT,
                                                          ALC_STEREO_SOFT,  //
                                                          ALC_FORMAT_TYPE_SOFT,
                                                          ALC_FLOAT_SOFT,  //
                                                          ALC_OUTPUT_LIMITER_SOFT,
                                                          ALC_FALSE,  //
                                                          0};
    return {alcLoopbackOpenDeviceSOFT(nullptr), kAttributes.data()};
}

void Render(ALCdevice* device, std::vector<float>& samples) {
    alcRenderSamplesSOFT(device, samples.data(), static_cast<ALCsizei>(samples.size() / 2));
}

void PrepareSource(ALuint source) {
    // The clips are made in stereo: each channel goes straight to its speaker, not placed again around the listener.
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
}

std::launch Synthesis() {
    return std::launch::async;
}

}  // namespace Engine::AudioPlatform
