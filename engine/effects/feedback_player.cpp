/*
 * Runs a set of feedbacks as one playing. `Play` sets off the one-shot ones and marks the player
 * as running; `Animate` then moves `_time` up or down and hands it through `Seek` to the motions
 * and flickers. `Finish` puts them at the end the playing was heading for and raises `finished`,
 * whether the time ran out, there was no duration or the player was disabled.
 */
#include "engine/effects/feedback_player.h"

#include <algorithm>

#include "engine/app/time.h"
#include "engine/effects/particle_effect.h"

namespace Engine {
namespace {

const RegisterBehaviour<FeedbackPlayer> kFeedbackPlayer("FeedbackPlayer");

/// A pause of this many seconds ends a run of playings.
constexpr float kRunGap = 0.4f;

}  // namespace

void FeedbackPlayer::Describe(Fields& fields) {
    fields.Add("cooldown", cooldown).AtLeast(0);
    fields.Add("sounds", sounds);
    fields.Add("shake", shake);
    fields.Add("flash", flash);
    fields.Add("particles", particles);
    fields.Add("spawnedParticles", spawnedParticles);
    fields.Add("motions", motions);
    fields.Add("flickers", flickers);
}

float FeedbackPlayer::Duration() const {
    float longest = 0;
    for (const MotionFeedback& motion : motions) longest = std::max(longest, motion.duration);
    for (const FlickerFeedback& flicker : flickers) longest = std::max(longest, flicker.duration);
    return longest;
}

void FeedbackPlayer::AddFlicker(Ref<ModelRenderer> renderer, float duration, float octave, Color color) {
    FlickerFeedback& flicker = flickers.emplace_back();
    flicker.renderer = renderer;
    flicker.duration = duration;
    flicker.octave = octave;
    flicker.color = color;
}

void FeedbackPlayer::Play(Vector3 position, float intensity, Direction direction) {
    // A running player takes over the direction alone: the new position and intensity are dropped,
    // and no sound or shake goes off again.
    if (_playing) {
        _direction = direction;
        return;
    }
    const float now = Time::Now();
    if (_lastStart && now - *_lastStart < cooldown) return;
    // Without a cooldown, starts at 0, 0.3 and 0.6 seconds get the places 0, 1 and 2, and one at
    // 1.2 gets 0 again. A cooldown of `kRunGap` or more keeps the place at 0.
    _placeInRun = _lastStart && now - *_lastStart < kRunGap ? _placeInRun + 1 : 0;
    _lastStart = now;

    _direction = direction;
    _intensity = intensity;
    _playing = true;
    _time = direction == Direction::Forwards ? 0 : Duration();
    SetOff(position);
    if (Duration() == 0 || !IsActiveAndEnabled()) Finish();
}

void FeedbackPlayer::SetOff(Vector3 position) const {
    for (const SoundFeedback& sound : sounds) sound.Play(_intensity, _placeInRun);
    if (shake) Service<CameraDirector>().Shake(*shake, Vector3::Up() * _intensity);
    if (flash) Service<CameraDirector>().Flash(*flash);
    for (const Ref<ParticleEffect>& effect : particles) {
        if (effect) effect->Play();
    }
    for (const Template<ParticleEffect>& original : spawnedParticles) {
        if (!original) continue;
        ParticleEffect& effect = original.Instantiate(position, Quaternion::Identity());
        effect.destroyWhenDone = true;
        effect.Play();
    }
}

void FeedbackPlayer::Animate() {
    if (!_playing) return;
    const float time = _time + (_direction == Direction::Forwards ? Time::DeltaTime() : -Time::DeltaTime());
    // Both ends are left to `Finish`, so a long frame that overshoots still lands on exactly 0 or
    // the full duration.
    if (time > 0 && time < Duration()) {
        Seek(time);
    } else {
        Finish();
    }
}

void FeedbackPlayer::OnDisable() {
    // Nothing is left half moved or half lit.
    if (_playing) Finish();
}

void FeedbackPlayer::Seek(float time) {
    _time = time;
    for (MotionFeedback& motion : motions) motion.Apply(time, _intensity);
    for (FlickerFeedback& flicker : flickers) flicker.Apply(time);
}

void FeedbackPlayer::Finish() {
    Seek(_direction == Direction::Forwards ? Duration() : 0);
    // Cleared before the event is raised, so that a listener which calls `Play` starts a new
    // playing instead of turning this one round.
    _playing = false;
    finished(_direction);
}

}  // namespace Engine
