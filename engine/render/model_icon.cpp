/*
 * Draws one mesh into a square picture of its own, through a camera fitted to it. RenderModelIcon
 * sets up a world with just that model, raised off the ground and lit by a sun that turns with the
 * view, and Framing measures the turned vertices. Both must raise the model by the same height, or
 * it leaves the frame. Drawing goes to a multisampled framebuffer, which is resolved before the
 * pixels are read.
 */
#include "engine/render/model_icon.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/model_pass.h"

namespace Engine {
namespace {

constexpr int kSamples = 4;
constexpr float kPadding = 1.04f;
/// The light darkens what is near the ground, so the model is shown well above it.
constexpr float kLift = 100;
/// The sun stands this many degrees to the viewer's left.
constexpr float kSunOffset = 40;
constexpr float kSunPitch = 45;

ViewVolume Framing(const ModelMesh& mesh, IconView view) {
    const float yaw = glm::radians(view.yaw);
    const float pitch = glm::radians(view.pitch);
    const glm::vec3 toEye(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    const glm::vec3 up(-std::sin(yaw) * std::sin(pitch), std::cos(pitch), -std::cos(yaw) * std::sin(pitch));
    const glm::mat4 turn = glm::lookAtLH(glm::vec3(0), -toEye, up);

    Extent seen;
    for (const ModelVertex& vertex : mesh.vertices) {
        seen.Include(turn * glm::vec4(ToGlm(vertex.position) + glm::vec3(0, kLift, 0), 1));
    }
    // The larger half side serves both axes, so nothing is stretched: half sizes of 2 and 1 give 2
    // * 1.04 = 2.08 each way.
    const float half = std::max(seen.HalfSize().x, seen.HalfSize().y) * kPadding;
    // With r as the length of the half size, the eye stands 8r from the centre and the volume runs
    // from 4r to 12r, while the mesh only takes up 7r to 9r.
    const float distance = glm::length(seen.HalfSize()) * 8;
    return {glm::translate(glm::mat4(1), glm::vec3(0, 0, distance) - seen.Centre()) * turn,
            glm::orthoLH_NO(-half, half, -half, half, distance * 0.5f, distance * 1.5f)};
}

}  // namespace

Picture RenderModelIcon(const ModelMesh& mesh, int size, IconView view) {
    WorldSnapshot world;
    world.atmosphere.sunYaw = view.yaw + 180 + kSunOffset;
    world.atmosphere.sunPitch = kSunPitch;
    world.models.push_back({.mesh = &mesh, .toWorld = glm::translate(glm::mat4(1), glm::vec3(0, kLift, 0))});
    const ViewVolume volume = Framing(mesh, view);

    const Pixel unshaded;
    const Gl::Texture noShadows(1, 1, Gl::Texture::Format::Rgba, &unshaded);
    const Gl::Framebuffer resolved(size, size);
    const Gl::Framebuffer target(size, size, kSamples);
    const FrameUniforms uniforms;
    ModelPass pass;
    pass.Prepare(world, volume);
    uniforms.Set(volume, world.atmosphere, {glm::vec3(0), glm::vec3(1)});
    noShadows.Bind(kShadowUnit);

    RenderStats stats;
    target.Bind();
    Gl::UseSolidState();
    Gl::Clear(0, 0, 0, 0);
    // Opaque triangles come first, so that the see-through ones blend over them.
    pass.DrawOpaque(stats);
    Gl::UseBlendedState();
    // Set after the blended state, so that its settings cannot undo this. Back faces would
    // otherwise show through the front ones.
    glEnable(GL_CULL_FACE);
    pass.DrawTranslucent(stats);
    target.CopyTo(resolved.Id());
    return Picture::ReadFramebuffer(size, size);
}

}  // namespace Engine
