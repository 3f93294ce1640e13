/*
 * Builds the audio channels as entities, runs the fades and the delayed sounds, and adds the
 * music, sound and ambience groups. A fade goes from RequestFadeVolume on a channel, through the
 * step kept in FadeVolume, to the volume of the source. The channels must be made first, since
 * music systems look them up in their constructors.
 */
#include "game/audio/audio_systems.h"

#include "engine/audio/audio_source.h"
#include "game/audio/audio_config.h"
#include "game/audio/music_systems.h"
#include "game/audio/sound_systems.h"

namespace Core::Audio {
namespace {

/// Makes the channels as it is built, because the systems after it look them up as they are.
class InitializeSystem final : public System {
public:
    explicit InitializeSystem(AudioContext& audio) {
        SceneObject& root = SceneObject::Create(std::string(AudioConfig::AudioListenerObjectName));
        AudioEntity& listener = audio.CreateEntity();
        listener.AddAudioListener(root);
        listener.AddSoundChannelIndex(0);
        // Side tracks are numbered from 1; their player takes 1 off before it looks up the
        // channel.
        listener.AddSideMusicChannelIndex(1);

        SceneObject& sounds = SceneObject::Create(std::string(AudioConfig::SoundChannelsObjectName), &root);
        for (int i = 0; i < AudioConfig::SoundChannelsCount; ++i) {
            CreateChannel(audio).AddSoundChannel(sounds.Add<AudioSource>());
        }

        SceneObject& music = SceneObject::Create(std::string(AudioConfig::MusicChannelsObjectName), &root);
        for (int i = 0; i < AudioConfig::MusicChannelsCount; ++i) {
            AudioEntity& channel = CreateChannel(audio);
            channel.AddMusicChannel(music.Add<AudioSource>());
            // The first of the four music channels carries the theme, which leaves three for side
            // tracks. MainTrackOf relies on this mark.
            channel.isMainTrackMusic(i == 0);
            channel.isSideTrackMusic(i != 0);
        }

        SceneObject& ambient = SceneObject::Create(std::string(AudioConfig::AmbientChannelObjectName), &root);
        for (int i = 0; i < AudioConfig::AmbientChannelsCount; ++i) {
            AudioSource& source = ambient.Add<AudioSource>();
            source.SetLoop(true);
            CreateChannel(audio).AddAmbientChannel(source);
        }
    }

private:
    // Both values start at 1, so that a fade can read Volume before anything else has set it.
    static AudioEntity& CreateChannel(AudioContext& audio) {
        AudioEntity& channel = audio.CreateEntity();
        channel.AddVolume(1);
        channel.AddPitch(1);
        return channel;
    }
};

/// Moves a fading music channel one step a frame, and stops on the target.
class FadeVolumeSystem final : public ExecuteSystem {
public:
    explicit FadeVolumeSystem(AudioContext& audio) : _fading(audio.GetGroup(AudioMatcher::FadeVolume())) {}

    void Execute() override {
        for (AudioEntity& channel : _fading) {
            // A copy, because the target is still needed after RemoveFadeVolume has taken the
            // component away.
            const FadeVolumeComponent fade = channel.fadeVolume();
            float volume = channel.volume().value + fade.step;
            // The sign of the step tells from which side the target is reached, and an overshoot
            // is cut back to it. With a step of -0.3 from 0.5 towards 0.4, the sum of 0.2 is past
            // the target and becomes 0.4.
            if (fade.step >= 0 ? volume >= fade.value : volume <= fade.value) {
                channel.RemoveFadeVolume();
                volume = fade.value;
            }
            channel.musicChannel().value->SetVolume(volume);
            // Kept beside the volume of the source, because the next frame's step starts from this
            // value.
            channel.ReplaceVolume(volume);
        }
    }

private:
    AudioGroup& _fading;
};

/// Turns a fade's time into a step for each frame. It replaces a fade in progress.
class RequestFadeVolumeSystem final : public ReactiveSystem<AudioEntity> {
public:
    explicit RequestFadeVolumeSystem(AudioContext& audio)
        : ReactiveSystem(audio, Added(AudioMatcher::RequestFadeVolume())) {}

private:
    void React(AudioEntity& channel) override {
        const RequestFadeVolumeComponent request = channel.requestFadeVolume();
        float step = request.value - channel.volume().value;
        // The step is fixed by the length of the current frame: from 1 to 0.5 in 2 s, with a frame
        // of 0.02 s, it is -0.005, which takes about 100 frames. A time of 0 skips the division
        // and leaves the whole distance as one step.
        if (request.fadeTime != 0) step = step * Time::DeltaTime() / request.fadeTime;
        channel.ReplaceFadeVolume(step, request.value);
        channel.RemoveRequestFadeVolume();
    }
};

/// Hands a delayed sound to the sound player again once its time has come.
class DelayCounterRequestPlaySoundSystem final : public ExecuteSystem {
public:
    explicit DelayCounterRequestPlaySoundSystem(AudioContext& audio)
        : _waiting(audio.GetGroup(AudioMatcher::AllOf(AudioMatcher::RequestPlaySound(), AudioMatcher::DelayPlay()))) {}

    void Execute() override {
        for (AudioEntity& request : _waiting) {
            if (Time::Now() < request.delayPlay().value) continue;
            // Taken off so that the request leaves the waiting group and is handed over once.
            request.RemoveDelayPlay();
            // The clip stays the same; it is the replacement that sets off a system waiting for
            // RequestPlaySound.
            request.ReplaceRequestPlaySound(request.requestPlaySound().value);
        }
    }

private:
    AudioGroup& _waiting;
};

}  // namespace

AudioSystems::AudioSystems(Contexts& contexts) {
    // The music systems keep this by reference, so the config must outlive them.
    const auto& config = ConfigsCatalogsManager::GetConfig<AudioConfig>();

    Add<InitializeSystem>(contexts.audio);
    Add<FadeVolumeSystem>(contexts.audio);
    Add<RequestFadeVolumeSystem>(contexts.audio);
    Add<DelayCounterRequestPlaySoundSystem>(contexts.audio);
    Add<Music::MusicGroupSystems>(contexts.audio, contexts.state, config);
    Add<Sound::SoundsGroupSystems>(contexts.audio, contexts.input, config);
    Add<Ambient::AmbientGroupSystems>(contexts.audio);
    Add<AudioCleanupSystems>(contexts);
}

}  // namespace Core::Audio
