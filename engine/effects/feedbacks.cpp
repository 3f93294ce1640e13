/*
 * Carries out single sounds, motions and flickers. A sound is sent off and forgotten, while
 * motions and flickers follow a time given from outside, so they can run either way or jump. Both
 * borrow something from their target, its local pose or its colour: they keep a copy while it is
 * changed, and give it back once the share is 0 or the light is off.
 */
#include "engine/effects/feedbacks.h"

#include "engine/app/service.h"
#include "engine/audio/audio_output.h"
#include "engine/math/random.h"
#include "engine/render/model_renderer.h"

namespace Engine {

constexpr auto EnumNames(MotionFeedback::Property) {
    return std::to_array<std::string_view>({"Position", "Rotation", "Scale"});
}

namespace {

/// Out, back past rest and out again, each swing smaller, to end on exactly 0.
float Punch(float progress) {
    constexpr float kSwings = 3;
    constexpr float kFirstSwingToOne = 1.4f;
    const float left = 1 - progress;
    // Starts at 0, reaches about 0.97 at a progress of 1/6, swings to -0.35 at 1/2 and to 0.04 at
    // 5/6. At 1 the factor `left` is 0, which makes the end exact whatever the sine rounds to.
    return kFirstSwingToOne * left * left * std::sin(kSwings * kPi * progress);
}

}  // namespace

void SoundFeedback::Describe(Fields& fields) {
    fields.Add("clip", clip).Required();
    fields.Add("volume", volume).Between(0, 1);
    fields.Add("pitchVariation", pitchVariation).Between(0, 12);
    fields.Add("climb", climb).AtLeast(0);
    fields.Add("maxClimb", maxClimb).Between(0, 24);
}

void SoundFeedback::Play(float intensity, int placeInRun) const {
    // With a climb of 2 and a limit of 12, place 3 gives 6 semitones, a pitch of 1.41, and place 8
    // is held at 12, a pitch of 2. The variation comes after the limit and may pass it.
    const float semitones = std::min(climb * static_cast<float>(placeInRun), maxClimb) +
                            CosmeticRandom().Range(-pitchVariation, pitchVariation);
    Service<AudioOutput>().Play(clip, {.volume = volume * intensity, .pitch = std::exp2(semitones / 12)});
}

void MotionFeedback::Describe(Fields& fields) {
    fields.Add("target", target).Required();
    fields.Add("property", property);
    fields.Add("amount", amount).Required();
    fields.Add("duration", duration).Above(0);
    fields.Add("curve", curve);
}

void MotionFeedback::Apply(float time, float intensity) {
    const float progress = Clamp01(time / duration);
    const float share = intensity * (curve.Keys().empty() ? Punch(progress) : curve.Evaluate(progress));
    if (!target || (share == 0 && !_rest)) return;
    // Taken once per departure and used as the base of each later step, so the offsets do not pile
    // up.
    if (!_rest) _rest = target->LocalPose();

    switch (property) {
        case Property::Position:
            target->SetLocalPosition(_rest->position + amount * share);
            break;
        case Property::Rotation:
            target->SetLocalRotation(_rest->rotation * Quaternion::Euler(amount * share));
            break;
        case Property::Scale:
            target->SetLocalScale(Scale(_rest->scale, Vector3::One() + amount * share));
            break;
    }
    // The pose was put back just above. A curve that ends away from 0 keeps `_rest`, so a
    // backwards playing can still bring the object home.
    if (share == 0) _rest.reset();
}

void FlickerFeedback::Describe(Fields& fields) {
    fields.Add("renderer", renderer).Required();
    fields.Add("duration", duration).Above(0);
    fields.Add("octave", octave).Above(0);
    fields.Add("color", color);
}

void FlickerFeedback::Apply(float time) {
    // With a duration of 0.2 and an octave of 0.04 it is lit from 0 to 0.04, 0.08 to 0.12 and 0.16
    // to 0.2. Both ends count as unlit, which restores the colour when a playing finishes.
    const bool lit = time > 0 && time < duration && std::fmod(time, 2 * octave) < octave;
    if (!renderer || lit == _ownColor.has_value()) return;
    if (lit) {
        _ownColor = renderer->GetColor();
        renderer->SetColor(color);
    } else {
        renderer->SetColor(*_ownColor);
        _ownColor.reset();
    }
}

}  // namespace Engine
