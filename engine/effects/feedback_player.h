#pragma once

#include <optional>
#include <vector>

#include "engine/app/event.h"
#include "engine/camera/camera_director.h"
#include "engine/effects/feedbacks.h"
#include "engine/scene/behaviour.h"

namespace Engine {

class ParticleEffect;

/// A prepared answer to an event. Sounds, shake, flash and particles go off when it is played; motions and flickers
/// run over its duration, which is that of the longest of them.
class FeedbackPlayer final : public Behaviour {
public:
    enum class Direction { Forwards, Backwards };

    /// Does nothing while the player already runs that way or is cooling down, so it may be asked in every frame.
    /// Asked for the other way, it turns round where it is.
    void Play(Direction direction = Direction::Forwards) { Play(Object().Position(), 1, direction); }
    void Play(Vector3 position, float intensity = 1, Direction direction = Direction::Forwards);
    bool IsPlaying() const { return _playing; }
    float Duration() const;

    void AddFlicker(Ref<ModelRenderer> renderer, float duration, float octave, Color color);

    /// Raised when a playing has run to its end, or to its beginning if it ran backwards.
    Event<Direction> finished;

    void Describe(Fields& fields) override;
    void Animate() override;
    void OnDisable() override;

    /// Seconds after a playing starts in which no other does.
    float cooldown = 0;
    std::vector<SoundFeedback> sounds;
    std::optional<CameraShake> shake;
    std::optional<ScreenFlash> flash;
    /// Played where they stand.
    std::vector<Ref<ParticleEffect>> particles;
    /// Copied to the position of the playing; each copy goes when it is done.
    std::vector<Template<ParticleEffect>> spawnedParticles;
    std::vector<MotionFeedback> motions;
    std::vector<FlickerFeedback> flickers;

private:
    void SetOff(Vector3 position) const;
    void Seek(float time);
    void Finish();

    Direction _direction = Direction::Forwards;
    float _time = 0;
    float _intensity = 1;
    bool _playing = false;
    /// On the game clock.
    std::optional<float> _lastStart;
    /// How many playings came in quick succession before the last.
    int _placeInRun = 0;
};

}  // namespace Engine
