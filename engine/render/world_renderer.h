#pragma once

#include "engine/render/model_pass.h"
#include "engine/render/noise_texture.h"
#include "engine/render/scenery_pass.h"
#include "engine/render/sea_pass.h"
#include "engine/render/shadow_map.h"
#include "engine/render/unlit_pass.h"
#include "engine/render/world_snapshot.h"

namespace Engine {

/// Turns a snapshot into a picture of the world. It knows nothing of the scene or the interface.
class WorldRenderer {
public:
    /// Clears `target` and draws the land, the models and the sea. `seconds` moves the water.
    void DrawSolids(const WorldSnapshot& world, const ViewVolume& view, float seconds, const Gl::Framebuffer& target,
                    RenderStats& stats);
    /// Adds what is seen through to the bound target, after `DrawSolids` with the same snapshot.
    void DrawEffects(const WorldSnapshot& world, RenderStats& stats);
    /// Blends a colour over the whole of the bound target.
    void DrawVeil(Color color, RenderStats& stats);

private:
    FrameUniforms _uniforms;
    NoiseTexture _noise;
    ShadowMap _shadows;
    SceneryPass _scenery;
    ModelPass _models;
    SeaPass _sea;
    UnlitPass _unlit;
};

}  // namespace Engine
