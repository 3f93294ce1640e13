#pragma once

#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"

namespace Engine {

class ModelRenderer;

/// Plays on a voice of its own, so it cuts nothing off.
struct SoundFeedback {
    Asset<AudioClip> clip;
    float volume = 1;
    /// Semitones by which each playing may be off, either way.
    float pitchVariation = 0;
    /// Semitones by which each playing in a quick run is higher than the last, up to `maxClimb`.
    float climb = 0;
    float maxClimb = 12;

    void Describe(Fields& fields);
    /// `placeInRun` counts from 0.
    void Play(float intensity, int placeInRun) const;
};

/// Takes an object from where it rests to `amount` away, along a curve.
class MotionFeedback {
public:
    enum class Property { Position, Rotation, Scale };

    Ref<SceneObject> target;
    Property property = Property::Scale;
    /// Local units, Euler degrees, or the share by which the scale grows.
    Vector3 amount;
    float duration = 0.3f;
    /// The share of the amount over the share of the duration. Without keys it is a punch, which swings and comes back.
    Curve curve;

    void Describe(Fields& fields);
    void Apply(float time, float intensity);

private:
    /// Taken when the object leaves its place, and dropped when it is back.
    std::optional<Pose> _rest;
};

/// Switches a renderer between its own colour and another.
class FlickerFeedback {
public:
    Ref<ModelRenderer> renderer;
    float duration = 0.2f;
    /// Seconds between two switches.
    float octave = 0.04f;
    Color color = Color::Red();

    void Describe(Fields& fields);
    /// A time outside the duration gives the renderer its own colour back.
    void Apply(float time);

private:
    /// Set while the other colour shows.
    std::optional<Color> _ownColor;
};

}  // namespace Engine
