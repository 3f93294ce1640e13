#pragma once

#include <cstdint>
#include <vector>

#include "engine/effects/gradient.h"
#include "engine/effects/particle.h"
#include "engine/math/curve.h"
#include "engine/math/pose.h"
#include "engine/scene/behaviour.h"

namespace Engine {

class RandomSource;

/// Where particles are born and which way they leave, in the effect's own space.
enum class EmitterShape {
    Sphere,  ///< inside a ball, outwards
    Dome,    ///< the same, in its upper half
    Circle,  ///< on a level circle, outwards; a burst is spread evenly
    Cone,    ///< on a level disc, upwards and up to `angle` to the side
};

enum class ParticleFacing {
    Camera,
    Flat,      ///< lying level in the effect's space, its top towards +z
    Velocity,  ///< towards the camera, turned along its flight
};

/// Sparks, smoke and the like. A frame only notes what is emitted; where each particle has got to is worked out when a
/// picture is drawn, so an effect that nobody sees costs next to nothing.
class ParticleEffect final : public Behaviour {
public:
    /// Starts this effect and those on its descendants. One that is playing is not restarted. On an inactive object
    /// it does nothing, as deactivating stops an effect and removes its particles.
    void Play();
    /// Ends the emission here and on the descendants; the particles live out their lives.
    void Stop();
    /// True until the duration has run out, and until `Stop` for a looping effect.
    bool IsPlaying() const { return _playing; }
    int ParticleCount() const;
    void AppendParticles(Quaternion cameraRotation, std::vector<Particle>& particles) const;

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void Animate() override;
    void OnDisable() override;

    /// Seconds, before `simulationSpeed`, as all times here are.
    float duration = 1;
    float simulationSpeed = 1;
    bool looping = false;
    bool playOnEnable = false;
    /// Destroys the object once this effect and those on its descendants have played and their particles are gone.
    bool destroyWhenDone = false;

    /// Seconds of the duration that pass before anything is emitted.
    float delay = 0;
    /// Particles at once in every round, and particles a second.
    int burst = 0;
    float rate = 0;
    EmitterShape shape = EmitterShape::Sphere;
    float radius = 0;
    float angle = 25;
    /// Whether particles move on with the object or stay behind in the world.
    bool attached = false;

    /// Each particle draws its own from x to y.
    Vector2 lifetime{0.5f, 0.5f};
    Vector2 speed;
    /// Added to every particle's own, in the effect's space.
    Vector3 velocity;
    /// Downwards in the world, units a second squared.
    float gravity = 0;
    /// How fast the air brakes a particle, per second.
    float drag = 0;

    ParticleLook look = ParticleLook::Puff;
    ParticleFacing facing = ParticleFacing::Camera;
    /// The width in world units. A change reaches only the particles that are born later.
    float startSize = 0.5f;
    /// The share by which a particle may be smaller.
    float sizeVariation = 0;
    Curve sizeOverLife = Curve::Constant(1);
    /// Width over height.
    float stretch = 1;
    /// Degrees: the most by which a particle is turned at birth, and by which it turns in a second, either way.
    float tilt = 0;
    float spin = 0;
    /// A particle's colour is `startColor` times one of `colors`, if there are any, times `colorOverLife`.
    Color startColor = Color::White();
    std::vector<Color> colors;
    Gradient colorOverLife;
    float additive = 0;

private:
    /// Particles born together. All else about them follows from the seed.
    struct Emission {
        Pose origin;
        std::uint32_t seed = 0;
        int count = 1;
        float size = 0;
        float age = 0;
    };

    /// In the effect's space.
    struct Launch {
        Vector3 position;
        Vector3 direction;
    };

    void PlayAlone();
    void RestIfIdle();
    void EmitFor(float deltaTime);
    void Emit(int count);
    bool IsDone() const { return !_playing && _emissions.empty(); }
    Launch DrawLaunch(RandomSource& random, float shareOfRound) const;
    void AppendParticle(const Emission& emission, int index, Quaternion cameraRotation,
                        std::vector<Particle>& particles) const;

    std::vector<Emission> _emissions;
    float _time = 0;
    /// The part of a particle that the rate has earned and that is not yet born.
    float _owed = 0;
    bool _playing = false;
    bool _burstDue = false;
    bool _hasPlayed = false;
};

}  // namespace Engine
