#include "engine/render/stretch_pass.h"

#include <string_view>

namespace Engine {
namespace {

// One triangle that covers the screen, twice over along each side, from the vertex's number alone.
constexpr std::string_view kVertex = R"(
out vec2 point;

void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
    point = corner * 0.5;
    gl_Position = vec4(corner - 1.0, 0.0, 1.0);
}
)";

constexpr std::string_view kFragment = R"(
uniform sampler2D picture;
in vec2 point;
out vec4 pixel;

void main() {
    pixel = texture(picture, point);
}
)";

}  // namespace

StretchPass::StretchPass() : _program(kVertex, kFragment) {}

void StretchPass::Draw(const Gl::Texture& picture) const {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _program.Use();
    picture.Bind(0);
    _none.Bind();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // The next picture is drawn into the same texture, which must not stay bound while it is.
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace Engine
