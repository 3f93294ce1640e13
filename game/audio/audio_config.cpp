/*
 * Names the audio settings with their allowed ranges, and turns a sound clip into a request entity
 * in the shared audio context. Nothing plays inside the call: the request carries the clip and how
 * to play it, for the audio systems to serve.
 */
#include "game/audio/audio_config.h"

#include "game/core/prelude.h"

namespace Core::Audio {

const RegisterAsset<AudioConfig> kAudioConfig;

void AudioConfig::SoundClip::Describe(Fields& fields) {
    fields.Add("clip", clip);
    fields.Add("volume", volume).Between(0, 1);
    fields.Add("pitch", pitch).Above(0);
    fields.Add("loop", loop);
}

void AudioConfig::Describe(Fields& fields) {
    fields.Add("buttonSound", buttonSound);
    fields.Add("mainThemeMusic", mainThemeMusic);
    fields.Add("fadeInTime", fadeInTime).AtLeast(0);
    fields.Add("fadeInVolume", fadeInVolume).Between(0, 1);
    fields.Add("fadeOutTime", fadeOutTime).AtLeast(0);
    fields.Add("fadeOutVolume", fadeOutVolume).Between(0, 1);
    fields.Add("winMusic", winMusic);
    fields.Add("failMusic", failMusic);
}

void AudioConfig::ButtonSound(float delay) const {
    // A negative delay counts as none.
    CreateSound(buttonSound, std::max(0.0f, delay));
}

void AudioConfig::CreateSound(const SoundClip& soundClip, float delayPlay) {
    AudioEntity& request = Contexts::sharedInstance().audio.CreateEntity();
    request.AddRequestPlaySound(soundClip.clip);
    request.AddVolume(soundClip.volume);
    request.AddPitch(soundClip.pitch);
    request.isLoop(soundClip.loop);
    // Stored as a moment, not a span: at 10 s, a delay of 0.5 gives 10.5. Without DelayPlay the
    // request stays out of the group of waiting sounds.
    if (delayPlay > 0) request.AddDelayPlay(Time::Now() + delayPlay);
}

}  // namespace Core::Audio
