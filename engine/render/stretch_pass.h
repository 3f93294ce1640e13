#pragma once

#include "engine/render/gl.h"

namespace Engine {

/// Stretches a picture over the whole of the bound target, filtered linearly. A triangle drawn is shaded on every
/// processor that the driver has, where a copy between framebuffers of different sizes may run on one.
class StretchPass {
public:
    StretchPass();

    void Draw(const Gl::Texture& picture) const;

private:
    Gl::Program _program;
    Gl::VertexArray _none;
};

}  // namespace Engine
