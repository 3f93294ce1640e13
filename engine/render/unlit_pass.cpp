/*
 * Draws particles, lines and a veil over the screen with three programs that share one vertex
 * shader and one vertex format. Each draw method fills the common vertex list, and `Flush`
 * uploads, draws and empties it, so nothing carries over to the next program. Blending and depth
 * testing are left to the caller, who must set them for colours already multiplied by alpha.
 */
#include "engine/render/unlit_pass.h"

#include <array>
#include <cstddef>

namespace Engine {
namespace {

// Two triangles along the diagonal from (-1, -1) to (1, 1). The numbers serve as clip coordinates
// for the veil and as factors of a particle's `right` and `up`.
constexpr std::array<glm::vec2, 6> kSquare = {{{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}}};

// The look comes in as a float in `corner.z` and goes on as a flat integer, as integers cannot be
// interpolated. With ON_SCREEN the position is already in clip space and the camera has no part in
// it.
constexpr std::string_view kVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colorIn;
layout(location = 2) in vec3 corner;
out vec4 color;
out vec2 point;
flat out int look;

void main() {
    color = colorIn;
    point = corner.xy;
    look = int(corner.z);
#ifdef ON_SCREEN
    gl_Position = vec4(position, 1.0);
#else
    gl_Position = worldToClip * vec4(position, 1.0);
#endif
}
)";

constexpr std::string_view kPlainFragment = R"(
in vec4 color;
out vec4 pixel;

void main() {
    pixel = color;
}
)";

// The looks are numbered as in ParticleLook.
constexpr std::string_view kParticleFragment = R"(
in vec4 color;
in vec2 point;
flat in int look;
out vec4 pixel;

// Positive inside the shape, and roughly the distance to its edge.
float Inside(vec2 p) {
    vec2 a = abs(p);
    float radius = length(p);
    if (look == 2) return 0.8 * (1.0 - a.x * a.x) * (0.8 + 0.3 * p.x) - a.y;
    if (look == 3) return 0.5 * (1.0 - sqrt(a.x + 0.002) - sqrt(a.y + 0.002)) + 0.03;
    if (look == 4) return 0.04 - abs(radius - 0.95);
    if (look == 5) return min(0.85 - a.x - 0.15 * p.y, 0.6 - a.y);
    if (look == 6) return 0.72 - length(vec2(p.x * 0.85, p.y + 0.2 - 0.62 * sqrt(a.x)));
    if (look == 7) return min(0.9 - max(a.x, a.y), 0.3 - min(a.x, a.y));
    if (look == 8) return min(0.97 - radius, length(p + vec2(0.0, 0.45)) - 1.05);
    return 0.97 - radius;
}

void main() {
    float pixelSize = max(length(fwidth(point)), 1e-4);
    float cover = clamp(Inside(point) / pixelSize + 0.5, 0.0, 1.0);
    float fade = max(1.0 - dot(point, point), 0.0);
    if (look == 1) cover = fade * fade;
    float light = look == 0 ? 1.0 - 0.14 * smoothstep(0.9, 1.1, length(point - vec2(-0.18, 0.3))) : 1.0;
    pixel = vec4(color.rgb * light, color.a) * cover;
}
)";

// Red with alpha 0.5 becomes (0.5, 0, 0, 0.5). With `additive` at 1 it becomes (0.5, 0, 0, 0),
// which adds its light but hides nothing behind it when the target is weighted by one minus this
// alpha.
glm::vec4 Premultiplied(Color color, float additive = 0) {
    return glm::vec4(color.r, color.g, color.b, 1 - additive) * color.a;
}

}  // namespace

UnlitPass::UnlitPass()
    : _particleProgram(kVertex, kParticleFragment),
      _lineProgram(kVertex, kPlainFragment),
      _veilProgram(kVertex, kPlainFragment, "#define ON_SCREEN") {
    // The attributes remember the buffer bound here. `Flush` refills that same buffer, so the
    // layout is set only once.
    _array.Bind();
    _buffer.Bind();
    Gl::Attribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    Gl::Attribute(1, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, color));
    Gl::Attribute(2, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, corner));
}

// Particles are drawn in the order of the span. Nothing here sorts them, so that order decides how
// they blend.
void UnlitPass::DrawParticles(std::span<const Particle> particles, RenderStats& stats) {
    for (const Particle& particle : particles) {
        const glm::vec4 color = Premultiplied(particle.color, particle.additive);
        for (const glm::vec2 corner : kSquare) {
            // `right` and `up` reach from the centre to the edges: lengths of 0.5 give a square of
            // side 1.
            const glm::vec3 offset = ToGlm(particle.right) * corner.x + ToGlm(particle.up) * corner.y;
            _vertices.push_back(
                {ToGlm(particle.position) + offset, color, {corner, static_cast<float>(particle.look)}});
        }
    }
    Flush(_particleProgram, GL_TRIANGLES, stats);
}

void UnlitPass::DrawLines(std::span<const DebugDraw::Segment> lines, RenderStats& stats) {
    for (const DebugDraw::Segment& line : lines) {
        _vertices.push_back({ToGlm(line.from), Premultiplied(line.color), {}});
        _vertices.push_back({ToGlm(line.to), Premultiplied(line.color), {}});
    }
    Flush(_lineProgram, GL_LINES, stats);
}

void UnlitPass::DrawVeil(Color color, RenderStats& stats) {
    // A veil without alpha would change nothing, so it costs no draw and is not counted.
    if (color.a <= 0) return;
    for (const glm::vec2 corner : kSquare) _vertices.push_back({{corner, 0}, Premultiplied(color), {}});
    Flush(_veilProgram, GL_TRIANGLES, stats);
}

void UnlitPass::Flush(const WorldProgram& program, GLenum mode, RenderStats& stats) {
    if (_vertices.empty()) return;
    const int count = static_cast<int>(_vertices.size());
    program.Use();
    _array.Bind();
    _buffer.Upload(_vertices.data(), _vertices.size() * sizeof(Vertex));
    glDrawArrays(mode, 0, count);
    // One particle has six vertices and counts as two triangles; lines count as a draw with none.
    stats.CountDraw(mode == GL_TRIANGLES ? count / 3 : 0);
    // Clearing keeps the vector's memory for the next batch.
    _vertices.clear();
}

}  // namespace Engine
