/*
 * Gathers the triangles of the canvases and the immediate-mode interface into two lists and draws
 * them with OpenGL. Prepare comes first for each picture, since it refills the lists and settles
 * the atlas they refer to. Draw then uploads one list into the shared buffers and walks its
 * batches in order, while UseStateOf sets program, texture and tests for each. Both programs share
 * one source, and a define leaves the distance work out of the plain one.
 */
#include "engine/ui/draw/ui_renderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/app/service.h"
#include "engine/ui/draw/painters.h"
#include "engine/ui/immediate/gui.h"

namespace Engine {
namespace {

// The inputs are explained at DrawList::Vertex.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec4 aClip;
layout(location = 1) in vec4 aPointAndCut;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aBorderColor;
layout(location = 4) in vec4 aFigure;
layout(location = 5) in vec4 aStyle;
out vec4 pointAndCut;
out vec4 color;
flat out vec4 borderColor;
flat out vec4 figure;
flat out vec4 style;

void main() {
    gl_Position = aClip;
    pointAndCut = aPointAndCut;
    color = aColor;
    borderColor = aBorderColor;
    figure = aFigure;
    style = aStyle;
}
)";

// `outside` is the distance beyond the figure's edge. With a positive style.z it comes from the
// texel's alpha, where 0.5 is the edge, otherwise from a box; a negative style.z shows the texel
// itself, as a picture. The `max` hollows the figure into a ring figure.w wide. Multiplied by
// style.y, the distance fades coverage from 1 to 0 over one unit, with 0.5 on the edge itself.
// What is covered but not `inner` gets the border colour. A style.w above 0.5 lets either side of
// the cut suffice instead of requiring both.
constexpr std::string_view kFragmentShader = R"(
uniform sampler2D atlas;
in vec4 pointAndCut;
in vec4 color;
flat in vec4 borderColor;
flat in vec4 figure;
flat in vec4 style;
out vec4 result;

vec4 Shade(vec2 point, vec4 ink) {
#ifdef PLAIN
    return ink;
#else
    vec4 texel = textureLod(atlas, point, 0.0);
    vec2 corner = abs(point) - figure.xy;
    float toBox = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0);
    float outside = (style.z > 0.0 ? (0.5 - texel.a) * style.z : toBox) - figure.z;
    outside = max(outside, -outside - figure.w);
    float covered = clamp(0.5 - outside * style.y, 0.0, 1.0);
    float inner = clamp(0.5 - (outside + style.x) * style.y, 0.0, 1.0);
    return style.z < 0.0 ? texel * ink : borderColor * (covered - min(inner, covered)) + ink * min(inner, covered);
#endif
}

void main() {
    vec2 kept = clamp(pointAndCut.zw + 0.5, 0.0, 1.0);
    float shown = style.w > 0.5 ? min(kept.x + kept.y, 1.0) : min(kept.x, kept.y);
    result = Shade(pointAndCut.xy, clamp(color, 0.0, 1.0)) * shown;
}
)";

/// Room for the glyphs, symbols and icons of a full screen, even a dense one.
constexpr int kAtlasSide = 2048;
/// The canvases in the world hold labels over what stands there, a few glyphs and symbols in a few sizes: a sixteenth
/// of the screen's room, which grows up to it if a picture needs more.
constexpr int kWorldAtlasSide = 512;

}  // namespace

UiRenderer::UiRenderer(Paints paints)
    : _plain(kVertexShader, kFragmentShader, "#define PLAIN"),
      _figures(kVertexShader, kFragmentShader),
      _paints(paints),
      _atlas(paints == Paints::World ? kWorldAtlasSide : kAtlasSide) {
    using Vertex = DrawList::Vertex;
    // The shader reads point and cut as one vec4, so they must be neighbours; the list of offsets
    // below names only the point.
    static_assert(offsetof(Vertex, cut) == offsetof(Vertex, point) + sizeof(Vector2));
    _layout.Bind();
    _vertices.Bind();
    // Bound while the vertex array is, which records the index buffer, so Draw need only bind the
    // array.
    _indices.Bind();
    // Locations count up in the order of the offsets, which must match the vertex shader's inputs.
    GLuint location = 0;
    for (const std::size_t offset :
         {offsetof(Vertex, clip), offsetof(Vertex, point), offsetof(Vertex, color), offsetof(Vertex, borderColor),
          offsetof(Vertex, figure), offsetof(Vertex, style)}) {
        Gl::Attribute(location++, 4, GL_FLOAT, sizeof(Vertex), offset);
    }
    glBindVertexArray(0);
}

void UiRenderer::Prepare(const Camera* camera) {
    PaintCanvases(camera);
    if (_atlas.IsFull()) {  // start afresh with only what this picture needs
        _atlas.Clear();
        // The lists hold places in the atlas, so they are outdated once it is cleared or resized
        // and must be painted again.
        PaintCanvases(camera);
    }
    // and in more room, if even that does not fit
    while (_atlas.IsFull() && _atlas.Side() < kAtlasSide) {
        // From 512 this takes at most two steps, 1024 and 2048.
        _atlas.Resize(std::min(_atlas.Side() * 2, kAtlasSide));
        PaintCanvases(camera);
    }

    const Gui* gui = _paints == Paints::World ? nullptr : FindService<Gui>();
    if (!gui) return;
    // Added after the atlas has settled, because PaintCanvases clears the screen's list, and last,
    // so that it lies over the canvases.
    PaintGui(*gui, _screen);
    // The texture is made once, and UseStateOf relies on it for console batches.
    if (_consoleFont) return;
    const Picture font = gui->FontPicture();
    _consoleFont.emplace(font.width, font.height, Gl::Texture::Format::Rgba, font.pixels.data());
}

// Both lists are cleared even if only one is painted, so without a camera no triangles of an
// earlier picture remain in the world's.
void UiRenderer::PaintCanvases(const Camera* camera) {
    _world.Clear();
    _screen.Clear();
    if (_paints != Paints::World) PaintScreenCanvases({_atlas, _screen});
    if (camera && _paints != Paints::Screen) PaintWorldCanvases(*camera, {_atlas, _world});
}

void UiRenderer::Draw(const DrawList& list, RenderStats& stats) const {
    if (list.Batches().empty()) return;
    _layout.Bind();
    _vertices.Upload(list.Vertices().data(), list.Vertices().size_bytes());
    _indices.Upload(list.Indices().data(), list.Indices().size_bytes());
    Gl::UseBlendedState();
    // What lies flat on a surface wins against it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);

    for (const DrawList::Batch& batch : list.Batches()) {
        UseStateOf(batch);
        const auto count = static_cast<GLsizei>(batch.indexCount);
        // With an index buffer bound, OpenGL takes this pointer as an offset in bytes: index 300
        // lies at 1200.
        const auto* offset = reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t));
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
        stats.CountDraw(count / 3);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void UiRenderer::UseStateOf(const DrawList::Batch& batch) const {
    // Every feature is set either way, since the batch before may have left it on or off.
    const auto enable = [](GLenum feature, bool on) { on ? glEnable(feature) : glDisable(feature); };
    (batch.shading == DrawList::Shading::Plain ? _plain : _figures).Use();
    (batch.shading == DrawList::Shading::Console ? _consoleFont.value() : _atlas.Texture()).Bind();
    enable(GL_DEPTH_TEST, batch.behindScene);
    enable(GL_SCISSOR_TEST, batch.scissor.has_value());
    if (!batch.scissor) return;
    // OpenGL reports an error for a scissor of negative width or height.
    const auto whole = [](float pixels) { return static_cast<GLint>(std::lround(std::max(pixels, 0.0f))); };
    glScissor(whole(batch.scissor->x), whole(batch.scissor->y), whole(batch.scissor->width),
              whole(batch.scissor->height));
}

}  // namespace Engine
