#pragma once

#include "engine/audio/audio_output.h"
#include "engine/scene/behaviour.h"

namespace Engine {

/// Plays one clip at a time, from no place in particular. Whether it is playing follows the game clock, so it answers
/// the same with or without a sound device.
class AudioSource final : public Behaviour {
public:
    /// Starts the clip from its beginning. Without a clip, or on an inactive object, it only stops.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }

    const Asset<AudioClip>& Clip() const { return _clip; }
    /// Another clip stops the one that is playing.
    void SetClip(Asset<AudioClip> clip);

    // Changes are heard at once.
    float Volume() const { return _settings.volume; }
    void SetVolume(float volume);
    float Pitch() const { return _settings.pitch; }
    void SetPitch(float pitch);
    bool Loops() const { return _settings.loop; }
    void SetLoop(bool loop);

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void Animate() override;
    void OnDisable() override { Stop(); }

    bool playOnAwake = false;

private:
    Asset<AudioClip> _clip;
    VoiceSettings _settings;
    VoiceId _voice = 0;
    /// Seconds into the clip.
    float _position = 0;
    bool _playing = false;
};

}  // namespace Engine
