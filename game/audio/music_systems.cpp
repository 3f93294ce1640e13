/*
 * Turns game states into music requests and serves them on the music channels. The main menu asks
 * for the theme, and victory or defeat for a side track. A side track takes the next side channel,
 * gives it a ClipLength to count down and has the theme lowered; when the count runs out, the
 * theme is asked back. Both fades are requested on the main channel, where a new request replaces
 * the one before.
 */
#include "game/audio/music_systems.h"

#include "game/audio/channels.h"

namespace Core::Audio::Music {
namespace {

// Dereferences the first match without a test, so the music channels must exist before a system
// that calls this is built.
AudioEntity& MainTrackOf(AudioContext& audio) {
    return *audio.GetGroup(AudioMatcher::AllOf(AudioMatcher::MusicChannel(), AudioMatcher::MainTrackMusic())).First();
}

class PlayMainTrackOnMainMenuListenerSystem final : public BatchReactiveSystem<StateEntity> {
public:
    PlayMainTrackOnMainMenuListenerSystem(AudioContext& audio, StateContext& state, const AudioConfig& config)
        : BatchReactiveSystem(state, Added(StateMatcher::MainMenu())), _audio(audio), _config(config) {}

private:
    // The batch itself is not looked at: however many entities enter the menu state together, one
    // request is made.
    void ReactToAll(EntityBatch<StateEntity>) override {
        AudioEntity& request = _audio.CreateEntity();
        // The theme's player passes this flag on to the source, so the theme repeats.
        request.isLoop(true);
        request.AddVolume(1);
        request.AddRequestPlayMainTrackMusic(_config.MainThemeMusic());
    }

    AudioContext& _audio;
    const AudioConfig& _config;
};

/// Requests one side track in a frame in which a state was entered.
class PlaySideTrackOnStateSystem : public BatchReactiveSystem<StateEntity> {
protected:
    // The clip is taken from the config once, at construction, while the theme is read anew for
    // each request.
    PlaySideTrackOnStateSystem(AudioContext& audio, StateContext& state, const Trigger<StateEntity>& entered,
                               Asset<AudioClip> clip)
        : BatchReactiveSystem(state, entered), _audio(audio), _clip(std::move(clip)) {}

private:
    // The request has no Volume, so Restart plays the clip at 1.
    void ReactToAll(EntityBatch<StateEntity>) final { _audio.CreateEntity().AddRequestPlaySideTrackMusic(_clip); }

    AudioContext& _audio;
    Asset<AudioClip> _clip;
};

class PlayMusicWinListenerSystem final : public PlaySideTrackOnStateSystem {
public:
    PlayMusicWinListenerSystem(AudioContext& audio, StateContext& state, const AudioConfig& config)
        : PlaySideTrackOnStateSystem(audio, state, Added(StateMatcher::Victory()), config.WinMusic()) {}
};

class PlayMusicFailListenerSystem final : public PlaySideTrackOnStateSystem {
public:
    PlayMusicFailListenerSystem(AudioContext& audio, StateContext& state, const AudioConfig& config)
        : PlaySideTrackOnStateSystem(audio, state, Added(StateMatcher::Defeat()), config.FailMusic()) {}
};

/// Counts a side track down, and then brings the theme back up.
class SideTrackClipLengthSystem final : public ExecuteSystem {
public:
    SideTrackClipLengthSystem(AudioContext& audio, const AudioConfig& config)
        : _playing(audio.GetGroup(AudioMatcher::ClipLength())), _mainTrack(MainTrackOf(audio)), _config(config) {}

    void Execute() override {
        for (AudioEntity& channel : _playing) {
            // The countdown runs on frame time and does not ask the source. With 0.05 s left and a
            // frame of 0.02 s, 0.03 s remain; at 0 or below the track counts as over.
            const float left = channel.clipLength().value - Time::DeltaTime();
            if (left > 0) {
                channel.ReplaceClipLength(left);
                continue;
            }
            _mainTrack->ReplaceRequestFadeVolume(_config.FadeOutTime(), _config.FadeOutVolume());
            // Takes the channel out of the group, so that the theme is asked back once for each
            // countdown.
            channel.RemoveClipLength();
        }
    }

private:
    AudioGroup& _playing;
    EntityRef<AudioEntity> _mainTrack;
    const AudioConfig& _config;
};

/// Asking for the theme that is playing neither restarts it nor changes its volume.
class RequestPlayMainTrackMusicListenerSystem final : public ReactiveSystem<AudioEntity> {
public:
    explicit RequestPlayMainTrackMusicListenerSystem(AudioContext& audio)
        : ReactiveSystem(audio, Added(AudioMatcher::RequestPlayMainTrackMusic())), _mainTrack(MainTrackOf(audio)) {}

private:
    // The component may be gone by the time a collected request is served, and React reads it
    // without a test.
    bool Filter(const AudioEntity& request) const override { return request.hasRequestPlayMainTrackMusic(); }

    void React(AudioEntity& request) override {
        AudioSource& source = *_mainTrack->musicChannel().value;
        const Asset<AudioClip> clip = request.requestPlayMainTrackMusic().value;
        // A source that has stopped is started again even if it still holds the same clip.
        if (!source.IsPlaying() || source.Clip() != clip) Restart(source, clip, request.isLoop(), request);
    }

    EntityRef<AudioEntity> _mainTrack;
};

/// Plays side tracks on their channels in turn, and lowers the theme under them.
class RequestPlaySideTrackMusicListenerSystem final : public ReactiveSystem<AudioEntity> {
public:
    RequestPlaySideTrackMusicListenerSystem(AudioContext& audio, const AudioConfig& config)
        : ReactiveSystem(audio, Added(AudioMatcher::RequestPlaySideTrackMusic())),
          _channels(audio.GetGroup(AudioMatcher::AllOf(AudioMatcher::MusicChannel(), AudioMatcher::SideTrackMusic()))),
          _listener(ListenerOf(audio)),
          _mainTrack(MainTrackOf(audio)),
          _config(config) {}

private:
    bool Filter(const AudioEntity& request) const override { return request.hasRequestPlaySideTrackMusic(); }

    void React(AudioEntity& request) override {
        const int number = _listener->sideMusicChannelIndex().value;
        // The stored number counts from 1 and ChannelAt from 0.
        AudioEntity& channel = ChannelAt(_channels, number - 1);
        AudioSource& source = *channel.musicChannel().value;
        const Asset<AudioClip> clip = request.requestPlaySideTrackMusic().value;
        // An unset clip only silences the channel whose turn it is: the turn does not pass on, and
        // the theme is not lowered.
        if (!clip) return source.Stop();

        // Played without a loop, so that the length of the clip can serve as the countdown.
        Restart(source, clip, false, request);
        // Replaces a countdown still running here. A fourth side track in quick succession lands
        // on the channel of the first, cuts it off and starts the count afresh.
        channel.ReplaceClipLength(clip->Length());
        // Stays within 1 to 3 for the three side channels: 1 % 3 + 1 is 2, 2 % 3 + 1 is 3, and 3 %
        // 3 + 1 is 1 again.
        _listener->ReplaceSideMusicChannelIndex(number % _channels.count() + 1);
        // Another side track may have started or ended in this frame; the latest request holds.
        _mainTrack->ReplaceRequestFadeVolume(_config.FadeInTime(), _config.FadeInVolume());
    }

    AudioGroup& _channels;
    EntityRef<AudioEntity> _listener;
    EntityRef<AudioEntity> _mainTrack;
    const AudioConfig& _config;
};

}  // namespace

// The systems that turn states into requests are added before the two that serve them. The config
// is kept by reference and has to live as long as the group.
MusicGroupSystems::MusicGroupSystems(AudioContext& audio, StateContext& state, const AudioConfig& config) {
    Add<PlayMainTrackOnMainMenuListenerSystem>(audio, state, config);
    Add<PlayMusicWinListenerSystem>(audio, state, config);
    Add<PlayMusicFailListenerSystem>(audio, state, config);
    Add<SideTrackClipLengthSystem>(audio, config);
    Add<RequestPlayMainTrackMusicListenerSystem>(audio);
    Add<RequestPlaySideTrackMusicListenerSystem>(audio, config);
}

}  // namespace Core::Audio::Music
