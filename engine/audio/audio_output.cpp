/*
 * Plays clips through OpenAL on a fixed set of sources, each handed to a new sound once its old
 * one has ended or must make way. Playing, adjusting and recording pass through to the open
 * device; without one they do nothing, and give id 0 or silence. A clip's samples are made ahead
 * where the platform has threads, copied into an OpenAL buffer at the first playing, and kept
 * until the device closes. Each playing gets a new id, so an old id cannot reach the sound that
 * took over its source.
 */
#include "engine/audio/audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <stdexcept>
#include <unordered_map>

#include "engine/app/log.h"
#include "engine/audio/audio_platform.h"
#include "engine/audio/synthesiser.h"
#include "engine/content/content_library.h"

namespace Engine {

/// An open device with its context, which is current for as long as this lives.
class AudioOutput::Device {
public:
    /// Takes over the device. Null when there is none or it gives no context.
    static std::unique_ptr<Device> Open(AudioPlatform::Opened opened) {
        if (opened.device == nullptr) return nullptr;
        ALCcontext* context = alcCreateContext(opened.device, opened.attributes);
        if (context == nullptr) {
            // The device is owned from the call on, so it must be closed here when no Device
            // object comes to hold it.
            alcCloseDevice(opened.device);
            return nullptr;
        }
        return std::make_unique<Device>(opened.device, context);
    }

    Device(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {
        // OpenAL calls act on the current context, so this must come before the first source is
        // made.
        alcMakeContextCurrent(_context);
        for (Voice& voice : _voices) {
            alGenSources(1, &voice.source);
            AudioPlatform::PrepareSource(voice.source);
        }
    }

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Sources go before buffers, as OpenAL does not delete a buffer still attached to a source.
    // Both need the context, which must not be current when it is destroyed.
    ~Device() {
        for (const Voice& voice : _voices) alDeleteSources(1, &voice.source);
        for (const auto& [key, buffer] : _buffers) alDeleteBuffers(1, &buffer.name);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
        alcCloseDevice(_device);
    }

    /// Sets a thread of its own to making the clip's samples, unless that has been done. Where the platform has no
    /// threads a clip is made when it is first played.
    void Prepare(const Asset<AudioClip>& clip) {
        Buffer& buffer = _buffers[&*clip];
        // The line above adds an empty entry for a new clip; one with its clip set has been
        // prepared already.
        if (buffer.clip) return;
        buffer.clip = clip;
        // The recipe is read in place, not copied, which is why the entry must hold the clip
        // first.
        buffer.samples = std::async(AudioPlatform::Synthesis(), Synthesise, std::cref(clip->Recipe()));
    }

    VoiceId Play(const Asset<AudioClip>& clip, VoiceSettings settings) {
        Voice& voice = SpareVoice();
        // The voice may have been taken from a sound still playing, and OpenAL refuses a new
        // buffer on a source that plays or is paused.
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
        voice.id = ++_lastId;
        Adjust(voice.id, settings);
        alSourcePlay(voice.source);
        // A sound begun during a pause waits as a paused one, so that SetPaused(false) starts it
        // with the others.
        if (_paused) alSourcePause(voice.source);
        return voice.id;
    }

    void Adjust(VoiceId id, VoiceSettings settings) {
        Voice* voice = Find(id);
        if (voice == nullptr) return;
        voice->loops = settings.loop;
        alSourcef(voice->source, AL_GAIN, std::clamp(settings.volume, 0.0f, 1.0f));
        alSourcef(voice->source, AL_PITCH, std::max(settings.pitch, 0.0f));
        alSourcei(voice->source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    }

    void Stop(VoiceId id) {
        if (const Voice* voice = Find(id)) alSourceStop(voice->source);
    }

    void SetPaused(bool paused) {
        if (paused == _paused) return;
        _paused = paused;
        for (const Voice& voice : _voices) {
            if (paused && voice.State() == AL_PLAYING) alSourcePause(voice.source);
            // Only paused sources go on; playing a stopped one would start its sound over.
            if (!paused && voice.State() == AL_PAUSED) alSourcePlay(voice.source);
        }
    }

    void Render(std::vector<float>& samples) { AudioPlatform::Render(_device, samples); }

private:
    static constexpr std::size_t kVoiceCount = 48;

    struct Voice {
        ALuint source = 0;
        VoiceId id = 0;
        bool loops = false;

        ALint State() const {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            return state;
        }
    };

    struct Buffer {
        /// Held so that no other clip takes its address.
        Asset<AudioClip> clip;
        /// After `clip`, so that the thread has ended before its recipe goes.
        std::future<std::vector<std::int16_t>> samples;
        ALuint name = 0;
    };

    Voice* Find(VoiceId id) {
        const auto found =
            std::find_if(_voices.begin(), _voices.end(), [id](const Voice& voice) { return voice.id == id; });
        // 0 marks a voice not used yet and is what Play returns without a device, so it must match
        // nothing.
        return id != 0 && found != _voices.end() ? &*found : nullptr;
    }

    Voice& SpareVoice() {
        for (Voice& voice : _voices) {
            const ALint state = voice.State();
            if (state != AL_PLAYING && state != AL_PAUSED) return voice;
        }
        // With every voice busy, single sounds make way before loops, and older before newer, as
        // false sorts before true: of loop 3, single 7 and single 9, number 7 goes.
        return *std::min_element(_voices.begin(), _voices.end(), [](const Voice& a, const Voice& b) {
            return std::pair(a.loops, a.id) < std::pair(b.loops, b.id);
        });
    }

    /// Waits for a clip whose samples are not ready.
    ALuint BufferOf(const Asset<AudioClip>& clip) {
        Prepare(clip);
        Buffer& buffer = _buffers[&*clip];
        if (buffer.name != 0) return buffer.name;

        // A future gives its result only once, which the check of the name above ensures. Where
        // synthesis is deferred, the samples are made right here, on the caller's thread.
        const std::vector<std::int16_t> samples = buffer.samples.get();
        alGenBuffers(1, &buffer.name);
        alBufferData(buffer.name, AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), kSampleRate);
        return buffer.name;
    }

    ALCdevice* _device;
    ALCcontext* _context;
    std::array<Voice, kVoiceCount> _voices;
    std::unordered_map<const AudioClip*, Buffer> _buffers;
    VoiceId _lastId = 0;
    bool _paused = false;
};

AudioOutput::AudioOutput() = default;
AudioOutput::~AudioOutput() = default;

void AudioOutput::OpenDevice() {
    // Closes the old device before the next is opened; the assignment alone would open the new one
    // first.
    _device.reset();
    _device = Device::Open(AudioPlatform::OpenDefault());
    if (!_device) Log::Warning("No sound device was found; the game plays in silence.");
}

void AudioOutput::OpenLoopback() {
    _device.reset();
    _device = Device::Open(AudioPlatform::OpenLoopback());
    if (!_device) throw std::runtime_error("The loopback sound device could not be opened.");
}

void AudioOutput::PrepareSounds() {
    if (!_device) return;
    for (const std::string& file : Service<ContentLibrary>().List(AudioClip::kFolder)) {
        // Cuts off the folder and its slash: "sounds/step" becomes "step".
        _device->Prepare(LoadAsset<AudioClip>(file.substr(AudioClip::kFolder.size() + 1)));
    }
}

std::vector<float> AudioOutput::Record(float seconds) {
    // Two floats for each moment, left and right. Without a device they stay 0: silence of the
    // full length. On the desktop, samples come only from a device opened by OpenLoopback.
    std::vector<float> samples(2 * static_cast<std::size_t>(std::lround(seconds * kSampleRate)));
    if (_device) _device->Render(samples);
    return samples;
}

VoiceId AudioOutput::Play(const Asset<AudioClip>& clip, VoiceSettings settings) {
    return _device && clip ? _device->Play(clip, settings) : 0;
}

void AudioOutput::Adjust(VoiceId voice, VoiceSettings settings) {
    if (_device) _device->Adjust(voice, settings);
}

void AudioOutput::Stop(VoiceId voice) {
    if (_device) _device->Stop(voice);
}

void AudioOutput::SetPaused(bool paused) {
    if (_device) _device->SetPaused(paused);
}

}  // namespace Engine
