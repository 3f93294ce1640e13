/*
 * Gives the shaders of the world one shared block of camera and light values. FrameUniforms
 * derives the sun's direction from the atmosphere, uploads the block and binds it to a fixed
 * binding point. Each WorldProgram gets the matching declaration put before its sources and ties
 * it to the same point, so one upload serves them all.
 */
#include "engine/render/frame_uniforms.h"

#include <cmath>
#include <string>

#include "engine/render/world_snapshot.h"

namespace Engine {
namespace {

constexpr GLuint kFrameBinding = 0;

// Must match the std140 block below byte for byte, in order and type. The matrix and six vec4 fill
// 160 bytes, and the vec2 and two floats bring it to 176, a multiple of 16, so no padding is
// needed.
struct FrameBlock {
    glm::mat4 worldToClip;
    glm::vec4 eye;
    glm::vec4 towardsSun;
    glm::vec4 sunlight;
    glm::vec4 skylight;
    glm::vec4 groundLight;
    glm::vec4 shadowArea;
    glm::vec2 sunSlant;
    float lowestCaster;
    float groundMottle;
};

// ShadowMapPoint repeats the sum of Sun::ShadowOf and then scales it to 0..1 across the shadow
// area, so the two must change together.
constexpr std::string_view kSharedSource = R"(
layout(std140) uniform Frame {
    mat4 worldToClip;
    vec4 eye;
    vec4 towardsSun;
    vec4 sunlight;
    vec4 skylight;
    vec4 groundLight;
    vec4 shadowArea;  // the least x and z, then one over the width and depth
    vec2 sunSlant;
    float lowestCaster;
    float groundMottle;
};

// The shadow map stores heights as fractions of this.
const float kHighestCaster = 8.0;

vec2 ShadowMapPoint(vec3 world) {
    return (world.xz + sunSlant * world.y - shadowArea.xy) * shadowArea.zw;
}
)";

}  // namespace

// Yaw 0 gives the heading (0, 1), so shadows fall towards +z and the sun stands towards -z. At a
// pitch of 45 degrees the tangent is 1, and a shadow falls one unit for each unit of height.
Sun::Sun(const Atmosphere& atmosphere) {
    const float pitch = glm::radians(atmosphere.sunPitch);
    const glm::vec2 heading(std::sin(glm::radians(atmosphere.sunYaw)), std::cos(glm::radians(atmosphere.sunYaw)));
    towards = {-heading.x * std::cos(pitch), std::sin(pitch), -heading.y * std::cos(pitch)};
    slant = heading / std::tan(pitch);
}

Extent Sun::ShadeOf(const Extent& box) const {
    if (box.Empty()) return box;
    // Slides the box along the rays until its top lies at y = 0. With a top at 2 and a slant of
    // (0.5, 0), the fall is (1, -2, 0).
    const glm::vec3 fall = glm::vec3(slant.x, -1, slant.y) * box.max.y;
    Extent shade = box;
    shade.Include(Extent{box.min + fall, box.max + fall});
    // The slid copy reaches below the ground by the box's own height, so the bottom is set back to
    // the ground, or to the box's bottom where that is lower.
    shade.min.y = std::min(box.min.y, 0.0f);
    return shade;
}

WorldProgram::WorldProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines)
    : Program(vertexSource, fragmentSource, std::string(defines).append(kSharedSource)) {
    const GLuint block = glGetUniformBlockIndex(Id(), "Frame");
    // The linker may drop a block that no shader reads, and then there is nothing to bind.
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(Id(), block, kFrameBinding);
    // glUniform1i writes to the program in use, so this has to come first. A sampler that the
    // shaders lack has location -1, which OpenGL ignores.
    Use();
    glUniform1i(Uniform("shadowMap"), kShadowUnit);
    glUniform1i(Uniform("instances"), kInstanceUnit);
    glUniform1i(Uniform("noise"), kNoiseUnit);
    glUniform1i(Uniform("shore"), kShoreUnit);
}

void FrameUniforms::Set(const ViewVolume& view, const Atmosphere& atmosphere, const Extent& shadowArea) const {
    const Sun sun(atmosphere);
    const glm::vec3 size = shadowArea.max - shadowArea.min;
    // The area needs some width and depth, as both are divided by. For x from -10 to 30 the factor
    // is 1/40, which puts a shadow at x = 10 at 0.5.
    const FrameBlock block{
        .worldToClip = view.WorldToClip(),
        .eye = {view.Eye(), 1},
        .towardsSun = {sun.towards, 0},
        .sunlight = ToGlm(atmosphere.sunlight),
        .skylight = ToGlm(atmosphere.skylight),
        .groundLight = ToGlm(atmosphere.groundLight),
        .shadowArea = {shadowArea.min.x, shadowArea.min.z, 1 / size.x, 1 / size.z},
        .sunSlant = sun.slant,
        .lowestCaster = kLowestCaster,
        .groundMottle = atmosphere.groundMottle,
    };
    _buffer.Upload(&block, sizeof block);
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, _buffer.Id());
}

}  // namespace Engine
