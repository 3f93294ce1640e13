/*
 * Runs the passes of a picture in order: data and uniforms are prepared, the shadow map is filled,
 * and then the target gets opaque things, the sea and translucent models. Effects and the veil are
 * separate calls that draw over the result.
 */
#include "engine/render/world_renderer.h"

namespace Engine {

void WorldRenderer::DrawSolids(const WorldSnapshot& world, const ViewVolume& view, float seconds,
                               const Gl::Framebuffer& target, RenderStats& stats) {
    if (_scenery.Prepare(world)) _sea.SetShore(_scenery.Shore());
    _models.Prepare(world, view);
    // The shadow pass and the lit pass must place points in the map by the same area, so it is set
    // before either draws.
    _uniforms.Set(view, world.atmosphere, ShadowMap::AreaFor(view));
    _noise.Bind(kNoiseUnit);

    Gl::UseSolidState();
    _shadows.Begin();
    _scenery.DrawShadows(view, stats);
    _models.DrawShadows(_shadows, stats);
    // The map must be finished before the lit surfaces sample it.
    _shadows.Finish(stats);

    Gl::UseSolidState();
    target.Bind();
    const Color horizon = world.atmosphere.horizon;
    Gl::Clear(horizon.r, horizon.g, horizon.b, 1);
    // What stands in front goes first, so that fewer pixels are shaded twice.
    _models.DrawOpaque(stats);
    _scenery.Draw(view, stats);
    glDisable(GL_CULL_FACE);
    _sea.Draw(world.atmosphere, seconds, stats);

    Gl::UseBlendedState();
    // The sea was drawn with both faces. Translucent models need culling again, or their far sides
    // would show through.
    glEnable(GL_CULL_FACE);
    _models.DrawTranslucent(stats);
}

void WorldRenderer::DrawEffects(const WorldSnapshot& world, RenderStats& stats) {
    Gl::UseBlendedState();
    _unlit.DrawParticles(world.particles, stats);
    _unlit.DrawLines(world.lines, stats);
}

void WorldRenderer::DrawVeil(Color color, RenderStats& stats) {
    Gl::UseBlendedState();
    // The veil's corners lie at one fixed depth, so with the test on, nearer things would stay
    // uncovered.
    glDisable(GL_DEPTH_TEST);
    _unlit.DrawVeil(color, stats);
}

}  // namespace Engine
