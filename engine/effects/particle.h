#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"

namespace Engine {

/// The picture on a particle's square.
enum class ParticleLook : std::uint8_t {
    Puff,   ///< a solid round cloud, lighter on top
    Glow,   ///< a spot that fades towards its edge
    Spark,  ///< a pointed streak along the square's x
    Star,   ///< a four-pointed twinkle
    Ring,   ///< a thin circle at the square's edge
    Chip,   ///< a solid flake: confetti, splinters, stones
    Heart,
    Plus,
    Slash,  ///< a crescent that bulges towards the square's +y
};

/// One particle as it is to be drawn: the square `position` ± `right` ± `up`, unlit, seen from both sides.
struct Particle {
    Vector3 position;
    Vector3 right;
    Vector3 up;
    Color color;
    ParticleLook look = ParticleLook::Puff;
    /// 0 covers what is behind the particle, 1 adds light to it.
    float additive = 0;
};

/// Appends every living particle of the scene, turned for a camera of the given rotation. Changes no state.
void CollectParticles(Quaternion cameraRotation, std::vector<Particle>& particles);

}  // namespace Engine
