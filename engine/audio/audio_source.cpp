/*
 * Plays a clip through AudioOutput while keeping its own clock of how far the clip has run. Play,
 * Stop and the setters work on the one voice whose id is held here. Animate advances the position
 * by game time scaled by pitch, and that clock alone decides when a clip that does not loop has
 * ended.
 */
#include "engine/audio/audio_source.h"

#include "engine/app/time.h"

namespace Engine {
namespace {

const RegisterBehaviour<AudioSource> kAudioSource("AudioSource");

}  // namespace

void AudioSource::Describe(Fields& fields) {
    fields.Add("clip", _clip);
    fields.Add("volume", _settings.volume).Between(0, 1);
    fields.Add("pitch", _settings.pitch).Above(0);
    fields.Add("loop", _settings.loop);
    fields.Add("playOnAwake", playOnAwake);
}

void AudioSource::Play() {
    Stop();
    if (!_clip || !IsActiveAndEnabled()) return;
    _voice = Service<AudioOutput>().Play(_clip, _settings);
    _position = 0;
    _playing = true;
}

void AudioSource::Stop() {
    _playing = false;
    // The id is cleared as it is handed over, so a second Stop sends nothing.
    if (_voice != 0) Service<AudioOutput>().Stop(std::exchange(_voice, 0));
}

void AudioSource::SetClip(Asset<AudioClip> clip) {
    // Setting the clip it already has lets it play on.
    if (clip != _clip) Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _settings.volume = volume;
    Service<AudioOutput>().Adjust(_voice, _settings);
}

void AudioSource::SetPitch(float pitch) {
    _settings.pitch = pitch;
    Service<AudioOutput>().Adjust(_voice, _settings);
}

void AudioSource::SetLoop(bool loop) {
    _settings.loop = loop;
    Service<AudioOutput>().Adjust(_voice, _settings);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Animate() {
    if (!_playing) return;
    _position += Time::DeltaTime() * _settings.pitch;
    if (_position < _clip->Length()) return;
    _position = Repeat(_position, _clip->Length());
    _playing = _settings.loop;
}

}  // namespace Engine
