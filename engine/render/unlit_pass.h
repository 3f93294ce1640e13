#pragma once

#include <span>
#include <vector>

#include "engine/render/frame_uniforms.h"
#include "engine/render/render_stats.h"
#include "engine/render/world_snapshot.h"

namespace Engine {

/// Draws what takes no light. Colours leave it multiplied by their alpha.
class UnlitPass {
public:
    UnlitPass();

    void DrawParticles(std::span<const Particle> particles, RenderStats& stats);
    void DrawLines(std::span<const DebugDraw::Segment> lines, RenderStats& stats);
    /// Covers the whole target.
    void DrawVeil(Color color, RenderStats& stats);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec4 color;
        glm::vec3 corner;  ///< x and y from -1 to 1, and the particle's look.
    };

    void Flush(const WorldProgram& program, GLenum mode, RenderStats& stats);

    WorldProgram _particleProgram;
    WorldProgram _lineProgram;
    WorldProgram _veilProgram;
    Gl::VertexArray _array;
    Gl::Buffer _buffer;
    std::vector<Vertex> _vertices;
};

}  // namespace Engine
