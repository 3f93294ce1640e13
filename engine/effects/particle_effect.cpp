/*
 * Emits particles in groups and rebuilds each one from its group whenever a picture is drawn.
 * `Animate` ages the emissions, drops the spent ones and adds new ones while the effect plays;
 * `AppendParticle` derives place, size, turn and colour from an emission's seed and age. For a
 * particle to look the same from frame to frame, its random numbers must be drawn in a fixed
 * order. `Play` enters the effect in the shared roster that `CollectParticles` walks, and it
 * leaves when it is done or disabled.
 */
#include "engine/effects/particle_effect.h"

#include <algorithm>
#include <functional>

#include "engine/app/time.h"
#include "engine/math/random.h"
#include "engine/scene/roster.h"

namespace Engine {

constexpr auto EnumNames(EmitterShape) {
    return std::to_array<std::string_view>({"Sphere", "Dome", "Circle", "Cone"});
}

constexpr auto EnumNames(ParticleFacing) {
    return std::to_array<std::string_view>({"Camera", "Flat", "Velocity"});
}

constexpr auto EnumNames(ParticleLook) {
    return std::to_array<std::string_view>({"Puff", "Glow", "Spark", "Star", "Ring", "Chip", "Heart", "Plus", "Slash"});
}

namespace {

const RegisterBehaviour<ParticleEffect> kParticleEffect("ParticleEffect");

/// Particles come to rest this far above the ground.
constexpr float kRestHeight = 0.06f;

/// The effects that are playing or still have particles.
Roster<ParticleEffect>& BusyEffects() {
    return Service<Roster<ParticleEffect>>();
}

/// Gives the same numbers each time a particle is looked at. Its first is the particle's lifetime.
RandomSource SourceOf(std::uint32_t seed, int index) {
    // The seed fills the upper 32 bits and the index the lower, so no two pairs share a state:
    // seed 3 and index 5 give 3 * 2^32 + 5.
    return RandomSource(std::uint64_t{seed} << 32U | static_cast<std::uint32_t>(index));
}

struct Flight {
    Vector3 offset;
    Vector3 velocity;
};

/// A throw under gravity and linear drag, `age` seconds on.
Flight Fly(Vector3 velocity, float gravity, float drag, float age) {
    constexpr float kNoDrag = 0.01f;
    const Vector3 pull{0, -gravity, 0};
    // The formula below divides by the drag, so a tiny or zero one takes the plain parabola.
    if (drag < kNoDrag) return {velocity * age + pull * (age * age / 2), velocity + pull * age};

    // The speed at which drag cancels gravity; the rest of the throw decays towards it. Thrown up
    // at 10 with gravity 10 and drag 2, the terminal speed is 5 downwards, and after half a second
    // the particle is about 2.24 up and still rising at 0.52.
    const Vector3 terminal = pull / drag;
    const float left = std::exp(-drag * age);
    return {terminal * age + (velocity - terminal) * ((1 - left) / drag), terminal + (velocity - terminal) * left};
}

}  // namespace

void CollectParticles(Quaternion cameraRotation, std::vector<Particle>& particles) {
    for (const ParticleEffect* effect : BusyEffects().Members()) effect->AppendParticles(cameraRotation, particles);
}

void ParticleEffect::Describe(Fields& fields) {
    fields.Add("duration", duration).Above(0);
    fields.Add("simulationSpeed", simulationSpeed).Above(0);
    fields.Add("looping", looping);
    fields.Add("playOnEnable", playOnEnable);
    fields.Add("destroyWhenDone", destroyWhenDone);
    fields.Add("delay", delay).AtLeast(0);
    fields.Add("burst", burst).Between(0, 500);
    fields.Add("rate", rate).Between(0, 500);
    fields.Add("shape", shape);
    fields.Add("radius", radius).AtLeast(0);
    fields.Add("angle", angle).Between(0, 90);
    fields.Add("attached", attached);
    fields.Add("lifetime", lifetime).Above(0);
    fields.Add("speed", speed);
    fields.Add("velocity", velocity);
    fields.Add("gravity", gravity);
    fields.Add("drag", drag).AtLeast(0);
    fields.Add("look", look);
    fields.Add("facing", facing);
    fields.Add("startSize", startSize).AtLeast(0);
    fields.Add("sizeVariation", sizeVariation).Between(0, 1);
    fields.Add("sizeOverLife", sizeOverLife);
    fields.Add("stretch", stretch).Above(0);
    fields.Add("tilt", tilt);
    fields.Add("spin", spin);
    fields.Add("startColor", startColor);
    fields.Add("colors", colors);
    fields.Add("colorOverLife", colorOverLife);
    fields.Add("additive", additive).Between(0, 1);
    fields.Check([this] { return delay < duration ? "" : "delay must be shorter than duration"; });
}

void ParticleEffect::Play() {
    // Hits ask again in every frame, so a running effect must answer without walking its tree.
    if (_playing) return;
    // Comes before the search, so an effect without children is done here. Should the search
    // return this effect too, its second call ends at the test of `_playing`.
    PlayAlone();
    if (Object().ChildCount() == 0) return;
    for (ParticleEffect* effect : Object().FindAllInChildren<ParticleEffect>()) effect->PlayAlone();
}

void ParticleEffect::Stop() {
    // The emissions stay, and `Animate` goes on ageing them until they are gone.
    for (ParticleEffect* effect : Object().FindAllInChildren<ParticleEffect>()) effect->_playing = false;
}

void ParticleEffect::PlayAlone() {
    // Asks the object, since the behaviours of one that is being activated hear of it one by one.
    if (_playing || !IsEnabled() || !Object().IsActiveInHierarchy()) return;
    // `_hasPlayed` tells an effect that has finished from one that never began; without it,
    // `destroyWhenDone` would remove an object before its first playing.
    _playing = _burstDue = _hasPlayed = true;
    _time = _owed = 0;
    BusyEffects().Add(*this);
    Wake(Phase::Animate);
}

void ParticleEffect::OnEnable() {
    // Rests first, as `Play` wakes the phase again if it starts the effect.
    RestIfIdle();
    if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
    // Forgetting that it played keeps an effect which is enabled again from destroying its object
    // before a new playing.
    _playing = _hasPlayed = false;
    _emissions.clear();
    BusyEffects().Remove(*this);
}

/// One that waits to destroy its object keeps looking at its descendants.
void ParticleEffect::RestIfIdle() {
    if (IsDone() && !(destroyWhenDone && _hasPlayed)) Rest(Phase::Animate);
}

void ParticleEffect::Animate() {
    if (!IsDone()) {
        const float deltaTime = Time::DeltaTime() * simulationSpeed;
        // Takes the larger end, since x may exceed y. An emission is kept until its longest
        // possible life is over; particles with shorter lives are skipped one by one when they are
        // drawn.
        const float longestLife = std::max(lifetime.x, lifetime.y);
        // Ageing comes before emitting, so that new particles start at age 0.
        for (Emission& emission : _emissions) emission.age += deltaTime;
        std::erase_if(_emissions, [=](const Emission& emission) { return emission.age >= longestLife; });
        if (_playing) EmitFor(deltaTime);
        if (IsDone()) BusyEffects().Remove(*this);
    }
    if (destroyWhenDone && _hasPlayed && IsDone()) {
        const std::vector<ParticleEffect*> effects = Object().FindAllInChildren<ParticleEffect>();
        // A descendant that still plays or has particles holds the object back, and the test is
        // made again in the next frame.
        if (std::all_of(effects.begin(), effects.end(), std::mem_fn(&ParticleEffect::IsDone))) Object().Destroy();
    }
    RestIfIdle();
}

void ParticleEffect::EmitFor(float deltaTime) {
    _time += deltaTime;
    if (_time < delay) return;
    // Once a round, in the first frame that gets past the delay.
    if (std::exchange(_burstDue, false) && burst > 0) Emit(burst);

    // Carries the fraction over: at a rate of 50 and frames of 0.016 seconds, 0.8 is owed after
    // the first and nothing is born; after the second it is 1.6, so one is born and 0.6 stays.
    _owed += rate * deltaTime;
    if (const int count = static_cast<int>(_owed); count > 0) {
        _owed -= static_cast<float>(count);
        Emit(count);
    }

    if (_time < duration) return;
    // Keeps the overshoot, so rounds do not drift with the frame length. The time falls back below
    // the delay, if there is one, so the delay applies again in each round.
    _time -= duration;
    _playing = _burstDue = looping;
}

void ParticleEffect::Emit(int count) {
    // The size is noted at birth, unlike the colour, speed and lifetime settings, which are read
    // at drawing and so change living particles as well.
    _emissions.push_back(
        {.origin = Object().WorldPose(), .seed = CosmeticRandom().Next(), .count = count, .size = startSize});
}

int ParticleEffect::ParticleCount() const {
    int count = 0;
    for (const Emission& emission : _emissions) {
        for (int index = 0; index < emission.count; ++index) {
            // Must stay the first draw from the source, as in `AppendParticle`, or the count would
            // not match what is drawn.
            if (emission.age < SourceOf(emission.seed, index).Range(lifetime.x, lifetime.y)) ++count;
        }
    }
    return count;
}

void ParticleEffect::AppendParticles(Quaternion cameraRotation, std::vector<Particle>& particles) const {
    for (const Emission& emission : _emissions) {
        for (int index = 0; index < emission.count; ++index) AppendParticle(emission, index, cameraRotation, particles);
    }
}

ParticleEffect::Launch ParticleEffect::DrawLaunch(RandomSource& random, float shareOfRound) const {
    if (shape == EmitterShape::Circle) {
        // A share of 0 points along +z and 0.25 along +x. The direction does not depend on
        // `radius`, so a radius of 0 still throws particles all round.
        const Vector3 outwards{std::sin(2 * kPi * shareOfRound), 0, std::cos(2 * kPi * shareOfRound)};
        return {outwards * radius, outwards};
    }
    if (shape == EmitterShape::Cone) {
        const Vector2 point = random.InsideUnitCircle();
        const Vector3 level{point.x, 0, point.y};
        // The lean grows with the distance from the middle: at an angle of 25 degrees, a point
        // halfway out leans 12.5 and one at the rim the full 25.
        const float lean = angle * kDegToRad * level.Magnitude();
        return {level * radius, level.Normalized() * std::sin(lean) + Vector3::Up() * std::cos(lean)};
    }
    Vector3 point = random.InsideUnitSphere();
    // Folds the lower half up, so no draw is wasted.
    if (shape == EmitterShape::Dome) point.y = std::abs(point.y);
    return {point * radius, point.Normalized()};
}

void ParticleEffect::AppendParticle(const Emission& emission, int index, Quaternion cameraRotation,
                                    std::vector<Particle>& particles) const {
    RandomSource random = SourceOf(emission.seed, index);
    const float life = emission.age / random.Range(lifetime.x, lifetime.y);
    if (life >= 1) return;

    // An attached effect uses the pose of now, which carries its living particles along; otherwise
    // the pose at birth holds for good.
    const Pose& origin = attached ? Object().WorldPose() : emission.origin;
    const float scale = std::abs(origin.scale.x);
    const Launch launch =
        DrawLaunch(random, (static_cast<float>(index) + random.Value()) / static_cast<float>(emission.count));
    // Turned into the world before the flight, so that gravity pulls straight down however the
    // object is tilted.
    const Vector3 thrown = origin.rotation * (launch.direction * random.Range(speed.x, speed.y) + velocity);
    const Flight flight = Fly(thrown, gravity, drag, emission.age);
    Vector3 position = origin.TransformPoint(launch.position) + flight.offset * scale;
    // Holds the height alone, so a particle that has landed may still slide along the ground.
    position.y = std::max(position.y, kRestHeight);

    // A size of 0.5 with a variation of 0.2 and a draw of 0.5 gives a width of 0.45 and a half of
    // 0.225, at scale 1 and a curve value of 1.
    const float half = emission.size * (1 - sizeVariation * random.Value()) * sizeOverLife.Evaluate(life) * scale / 2;
    if (half <= 0) return;

    float turn = random.Range(-tilt, tilt) * kDegToRad;
    // Tilt and spin are drawn even where the flight replaces the turn below, so changing `facing`
    // does not change the colour picked later.
    turn += random.Range(-spin, spin) * kDegToRad * emission.age;
    Vector3 right = origin.rotation * Vector3::Right();
    Vector3 up = origin.rotation * Vector3::Forward();
    if (facing != ParticleFacing::Flat) {
        right = cameraRotation * Vector3::Right();
        up = cameraRotation * Vector3::Up();
        // Nearer the camera, so that the ground does not cut the picture off.
        position -= cameraRotation * Vector3::Forward() * half;
    }
    // Lays the square's x along the flight as the camera sees it.
    if (facing == ParticleFacing::Velocity) turn = std::atan2(Dot(flight.velocity, up), Dot(flight.velocity, right));

    // A flake also tumbles over, which narrows it.
    const float height = half / stretch * (look == ParticleLook::Chip ? 0.65f + 0.35f * std::cos(2 * turn) : 1);
    // Drawn last because it is skipped when there are no colours, which would shift any draw after
    // it.
    const Color picked = colors.empty() ? Color::White() : colors[random.Next() % colors.size()];
    // Both axes turn by the same angle and stay square to each other: at 90 degrees, x points
    // along the old `up` and y against the old `right`.
    particles.push_back({.position = position,
                         .right = (right * std::cos(turn) + up * std::sin(turn)) * half,
                         .up = (up * std::cos(turn) - right * std::sin(turn)) * height,
                         .color = startColor * picked * colorOverLife.Evaluate(life),
                         .look = look,
                         .additive = additive});
}

}  // namespace Engine
