#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "engine/render/atmosphere.h"
#include "engine/render/gl.h"
#include "engine/render/view_volume.h"

namespace Engine {

/// Parallel rays from the sun onto the ground at y = 0.
struct Sun {
    explicit Sun(const Atmosphere& atmosphere);

    /// The x and z of the ground that `point` shades.
    glm::vec2 ShadowOf(glm::vec3 point) const { return glm::vec2(point.x, point.z) + slant * point.y; }
    /// The box around all the space that `box` shades.
    Extent ShadeOf(const Extent& box) const;

    glm::vec3 towards;
    /// How far a shadow falls along x and z for each unit of height.
    glm::vec2 slant;
};

/// Nothing lower than this casts a shadow, which keeps the ground, paths and pads from shading themselves.
constexpr float kLowestCaster = 0.12f;

/// Where the shaders of the world find their textures.
enum TextureUnit { kShadowUnit, kInstanceUnit, kNoiseUnit, kShoreUnit };

/// A program that sees the uniforms and functions which all shaders of the world share.
class WorldProgram : public Gl::Program {
public:
    WorldProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines = {});
};

/// The camera and the light of one picture, as every WorldProgram reads them.
class FrameUniforms {
public:
    /// `shadowArea` is the ground that the shadow map covers.
    void Set(const ViewVolume& view, const Atmosphere& atmosphere, const Extent& shadowArea) const;

private:
    Gl::Buffer _buffer{GL_UNIFORM_BUFFER};
};

}  // namespace Engine
