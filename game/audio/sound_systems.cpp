/*
 * Answers audio requests and button presses, which arrive as components on entities. A play
 * request for a short sound takes its clip and pitch to one source of the sound channel group, and
 * a turn counter kept on the listener entity decides which; a stop request searches the whole
 * group by clip. Ambient noise follows the same pattern with a single source, looked up once when
 * the systems are built. Play systems are added before their stop systems, so a clip both
 * requested and stopped in one frame ends up stopped.
 */
#include "game/audio/sound_systems.h"

#include "game/audio/channels.h"

namespace Core::Audio::Sound {
namespace {

/// A new sound takes the channel after the last one's, and cuts off whatever still plays there.
class RequestPlaySoundListenerSystem final : public ReactiveSystem<AudioEntity> {
public:
    explicit RequestPlaySoundListenerSystem(AudioContext& audio)
        : ReactiveSystem(audio, Added(AudioMatcher::RequestPlaySound())),
          _channels(audio.GetGroup(AudioMatcher::SoundChannel())),
          _listener(ListenerOf(audio)) {}

private:
    // A request that also carries DelayPlay is passed over here, and so it is neither played nor
    // destroyed.
    bool Filter(const AudioEntity& request) const override {
        return request.hasRequestPlaySound() && !request.hasDelayPlay();
    }

    void React(AudioEntity& request) override {
        // Without a clip nothing is played and the turn does not move on, but the request is still
        // destroyed below.
        if (const Asset<AudioClip> clip = request.requestPlaySound().value) {
            const int index = _listener->soundChannelIndex().value;
            AudioSource& source = *ChannelAt(_channels, index).soundChannel().value;
            source.SetPitch(PitchOf(request));
            Restart(source, clip, request.isLoop(), request);
            // With 4 channels, a sound played on channel 3 sets the next index to (3 + 1) % 4 = 0.
            // The group must hold at least one channel.
            _listener->ReplaceSoundChannelIndex((index + 1) % _channels.count());
        }
        request.Destroy();
    }

    AudioGroup& _channels;
    EntityRef<AudioEntity> _listener;
};

class RequestStopPlaySoundListenerSystem final : public ReactiveSystem<AudioEntity> {
public:
    explicit RequestStopPlaySoundListenerSystem(AudioContext& audio)
        : ReactiveSystem(audio, Added(AudioMatcher::RequestStopPlaySound())),
          _channels(audio.GetGroup(AudioMatcher::SoundChannel())) {}

private:
    // A request without a clip is dropped, as it would otherwise match a source whose own clip is
    // unset.
    bool Filter(const AudioEntity& request) const override {
        return request.hasRequestStopPlaySound() && request.requestStopPlaySound().value;
    }

    // One clip may be on several channels at once, and all of them are stopped.
    void React(AudioEntity& request) override {
        for (AudioEntity& channel : _channels) {
            AudioSource& source = *channel.soundChannel().value;
            if (source.Clip() == request.requestStopPlaySound().value) source.Stop();
        }
    }

    AudioGroup& _channels;
};

class PlayButtonSoundReactSystem final : public ReactiveSystem<InputEntity> {
public:
    PlayButtonSoundReactSystem(InputContext& input, const AudioConfig& config)
        : ReactiveSystem(input,
                         Added(InputMatcher::AnyOf(InputMatcher::ButtonStartGame(), InputMatcher::ButtonCompleteGame(),
                                                   InputMatcher::ButtonRestartGame()))),
          _config(config) {}

private:
    void React(InputEntity&) override { _config.ButtonSound(0); }

    const AudioConfig& _config;
};

}  // namespace

SoundsGroupSystems::SoundsGroupSystems(AudioContext& audio, InputContext& input, const AudioConfig& config) {
    Add<RequestPlaySoundListenerSystem>(audio);
    Add<RequestStopPlaySoundListenerSystem>(audio);
    Add<PlayButtonSoundReactSystem>(input, config);  // after the player, so a press is heard in the next frame
}

}  // namespace Core::Audio::Sound

namespace Core::Audio::Ambient {
namespace {

// Needs an ambient channel entity to exist already when the systems are built, since the first one
// is dereferenced at once.
Ref<AudioSource> AmbientSourceOf(AudioContext& audio) {
    return audio.GetGroup(AudioMatcher::AmbientChannel()).First()->ambientChannel().value;
}

/// Serves the first request of a frame.
class RequestPlayAmbientListenerSystem final : public BatchReactiveSystem<AudioEntity> {
public:
    explicit RequestPlayAmbientListenerSystem(AudioContext& audio)
        : BatchReactiveSystem(audio, Added(AudioMatcher::RequestPlayAmbient())), _source(AmbientSourceOf(audio)) {}

private:
    bool Filter(const AudioEntity& request) const override {
        return request.hasRequestPlayAmbient() && request.requestPlayAmbient().value;
    }

    // Further requests in the batch are ignored, since there is one source and each would cut off
    // the one before.
    void ReactToAll(EntityBatch<AudioEntity> requests) override {
        const AudioEntity& request = requests.front();
        _source->SetPitch(PitchOf(request));
        Restart(*_source, request.requestPlayAmbient().value, request.isLoop(), request);
    }

    Ref<AudioSource> _source;
};

class RequestStopPlayAmbientListenerSystem final : public ReactiveSystem<AudioEntity> {
public:
    explicit RequestStopPlayAmbientListenerSystem(AudioContext& audio)
        : ReactiveSystem(audio, Added(AudioMatcher::RequestStopPlayAmbient())), _source(AmbientSourceOf(audio)) {}

private:
    bool Filter(const AudioEntity& request) const override {
        return request.hasRequestStopPlayAmbient() && request.requestStopPlayAmbient().value;
    }

    void React(AudioEntity& request) override {
        // A late request to stop one noise leaves another that has since replaced it playing.
        if (_source->Clip() == request.requestStopPlayAmbient().value) _source->Stop();
    }

    Ref<AudioSource> _source;
};

}  // namespace

AmbientGroupSystems::AmbientGroupSystems(AudioContext& audio) {
    Add<RequestPlayAmbientListenerSystem>(audio);
    Add<RequestStopPlayAmbientListenerSystem>(audio);
}

}  // namespace Core::Audio::Ambient
