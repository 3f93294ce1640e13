#pragma once

#include <vector>

#include "engine/render/frame_uniforms.h"
#include "engine/render/render_stats.h"
#include "engine/render/scenery_pass.h"

namespace Engine {

/// Draws the endless sea: ripples everywhere, and shallows and surf wherever a map of the distance to land says so.
class SeaPass {
public:
    SeaPass();

    void SetShore(const std::vector<SceneryPass::ShoreLine>& shore);
    /// Best after the land, which hides most of it. Needs the noise texture on its unit.
    void Draw(const Atmosphere& atmosphere, float seconds, RenderStats& stats) const;

private:
    WorldProgram _program;
    Gl::Texture _shoreDistance;
    Gl::VertexArray _noAttributes;
    /// The least x and z of the map, then one over its width and depth.
    glm::vec4 _shoreArea{0};
};

}  // namespace Engine
