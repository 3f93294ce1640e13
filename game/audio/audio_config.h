#pragma once

#include "engine/audio/audio_clip.h"
#include "game/core/configs/config.h"

namespace Core::Audio {

/// The clips and volumes of the audio channels.
class AudioConfig final : public Config {
public:
    static constexpr std::string_view kTypeName = "Core.Audio.AudioConfig";

    static constexpr std::string_view AudioListenerObjectName = "[AudioChannels]";
    static constexpr std::string_view SoundChannelsObjectName = "-sounds";
    static constexpr std::string_view MusicChannelsObjectName = "-music";
    static constexpr std::string_view AmbientChannelObjectName = "-ambient";
    static constexpr int SoundChannelsCount = 16;
    static constexpr int MusicChannelsCount = 4;
    static constexpr int AmbientChannelsCount = 1;

    struct SoundClip {
        Asset<AudioClip> clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;

        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;

    /// Requests the button sound in `delay` seconds.
    void ButtonSound(float delay) const;
    /// Requests a sound: at once, or in `delayPlay` seconds if that is above 0.
    static void CreateSound(const SoundClip& soundClip, float delayPlay);

    const Asset<AudioClip>& MainThemeMusic() const { return mainThemeMusic; }
    const Asset<AudioClip>& WinMusic() const { return winMusic; }
    const Asset<AudioClip>& FailMusic() const { return failMusic; }
    /// The theme's way down when a side track comes in, in seconds, and its volume under the side track.
    float FadeInTime() const { return fadeInTime; }
    float FadeInVolume() const { return fadeInVolume; }
    /// The theme's way back when the side track is over.
    float FadeOutTime() const { return fadeOutTime; }
    float FadeOutVolume() const { return fadeOutVolume; }

    SoundClip buttonSound;

private:
    Asset<AudioClip> mainThemeMusic;
    float fadeInTime = 0;
    float fadeInVolume = 0;
    float fadeOutTime = 0;
    float fadeOutVolume = 0;
    Asset<AudioClip> winMusic;
    Asset<AudioClip> failMusic;
};

}  // namespace Core::Audio
