#pragma once

#include "engine/audio/audio_source.h"
#include "game/core/prelude.h"

// What the systems that serve requests share. The channels exist before any of them is built, and never go.

namespace Core::Audio {

/// The entity that remembers which channels are next.
inline AudioEntity& ListenerOf(AudioContext& audio) {
    return *audio.GetGroup(AudioMatcher::AudioListener()).First();
}

/// The channel at `position`, counted from 0 in the order of creation.
inline AudioEntity& ChannelAt(AudioGroup& channels, int position) {
    return *channels.Find([&position](const AudioEntity&) { return position-- == 0; });
}

inline float PitchOf(const AudioEntity& request) {
    return request.hasPitch() ? request.pitch().value : 1;
}

/// Cuts off whatever the source plays, and starts the clip at the request's volume.
inline void Restart(AudioSource& source, Asset<AudioClip> clip, bool loop, const AudioEntity& request) {
    source.Stop();
    source.SetClip(std::move(clip));
    source.SetLoop(loop);
    source.SetVolume(request.hasVolume() ? request.volume().value : 1);
    source.Play();
}

}  // namespace Core::Audio
