#pragma once

namespace Engine {

/// Smooth two-dimensional gradient noise in 0..1, the same on every run.
float PerlinNoise(float x, float y);

}  // namespace Engine
