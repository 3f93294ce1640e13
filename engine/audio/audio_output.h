#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"

namespace Engine {

/// Names one playing of a clip. It is never used twice, and 0 names none.
using VoiceId = std::uint64_t;

struct VoiceSettings {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
};

/// Mixes clips for the sound device. Until one is opened every call does nothing, and no clip is synthesised.
class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();

    /// Opens the machine's sound device. If there is none it logs one warning and stays silent.
    void OpenDevice();
    /// Opens a device that is heard only through `Record`. Throws if that cannot be done.
    void OpenLoopback();
    /// Starts synthesising every file of content/sounds/ in the background. Without it, the first playing of a clip
    /// waits for its samples, which for a piece of music is a dozen frames.
    void PrepareSounds();
    /// Moves the loopback device on and returns what it played, left and right samples in turn, where 1 is full scale.
    std::vector<float> Record(float seconds);

    /// When every voice is busy, the oldest that does not loop is cut off.
    VoiceId Play(const Asset<AudioClip>& clip, VoiceSettings settings);
    /// Neither of these does anything to a voice that has ended.
    void Adjust(VoiceId voice, VoiceSettings settings);
    void Stop(VoiceId voice);

    /// Holds every voice where it is, for as long as the game clock stands.
    void SetPaused(bool paused);

private:
    class Device;
    std::unique_ptr<Device> _device;
};

}  // namespace Engine
