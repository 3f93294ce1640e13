/*
 * Shifts GLM's signed Perlin noise into 0..1 and clamps any overshoot.
 */
#include "engine/math/noise.h"

#include <glm/gtc/noise.hpp>

#include "engine/math/scalar.h"

namespace Engine {

float PerlinNoise(float x, float y) {
    return Clamp01(glm::perlin(glm::vec2(x, y)) * 0.5f + 0.5f);
}

}  // namespace Engine
