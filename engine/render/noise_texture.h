#pragma once

#include "engine/render/gl.h"

namespace Engine {

/// Smooth, cloudy values around one half, in a texture that repeats without a seam. The same in every run.
class NoiseTexture : public Gl::Texture {
public:
    NoiseTexture();
};

}  // namespace Engine
