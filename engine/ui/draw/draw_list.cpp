/*
 * Turns figures into vertices, triangle indices and batches for the shaders. Boxes, fields and
 * pictures become quads that share one shading and are told apart by `style.z`; plain polygons and
 * console triangles write their own vertices. Each shape ends in `ClosePolygon`, which indexes the
 * newest vertices and extends the last batch or opens another. Calls are kept in order, and the
 * behind-scene flag applies to what is added after it is set.
 */
#include "engine/ui/draw/draw_list.h"

#include <algorithm>

#include "engine/ui/draw/distance_field.h"

namespace Engine {
namespace {

/// More pixels than any figure measures.
constexpr float kFar = 1e5f;
constexpr float kPictureKind = -1;

glm::vec4 Premultiplied(Color color) {
    // Clamped before it multiplies, so a tint with alpha above 1 cannot brighten the colour.
    const float alpha = Clamp01(color.a);
    return {color.r * alpha, color.g * alpha, color.b * alpha, alpha};
}

/// Beyond the ink's two heights the colour runs on, and the shader clamps it.
glm::vec4 InkAt(const Ink& ink, Color tint, float y) {
    const glm::vec4 bottom = Premultiplied(ink.bottom * tint);
    // Equal heights would divide by zero below.
    if (ink.top == ink.bottom || ink.topY == ink.bottomY) return bottom;
    // Left unclamped because the quad may reach beyond the ink's heights: with heights 0 and 10, a
    // corner at 15 gets 1.5 times the change. Clamping at the corners would shift the gradient
    // between them.
    return bottom + (Premultiplied(ink.top * tint) - bottom) * ((y - ink.bottomY) / (ink.topY - ink.bottomY));
}

void Place(DrawList::Vertex& vertex, const Sheet& sheet, Vector2 position, const Cut& cut) {
    const auto inside = [&](const HalfPlane& half) { return Dot(half.normal, position) + half.offset; };
    vertex.clip = sheet.toClip * glm::vec4(position.x, position.y, 0, 1);
    // Scaled to pixels, like the other lengths in a vertex.
    vertex.cut = Vector2{inside(cut.first), inside(cut.second)} * sheet.pixelsPerUnit;
    vertex.style.w = cut.either ? 1 : 0;
}

/// What all corners of a box or a field share. `fattening` and `softness` are in pixels.
DrawList::Vertex FigureVertex(const Sheet& sheet, const Rim& rim, float fattening, float softness) {
    const float pixels = sheet.pixelsPerUnit;
    DrawList::Vertex vertex{};
    vertex.borderColor = Premultiplied(rim.borderColor * sheet.tint);
    // A filled figure is given walls thicker than itself, so the shader needs no separate case.
    vertex.figure = {0, 0, fattening, rim.thickness > 0 ? rim.thickness * pixels : kFar};
    // No border becomes a band far outside the figure. Softness is at least one pixel, which keeps
    // plain edges smooth; a softness of 4 gives a quarter of coverage per pixel.
    vertex.style = {rim.border > 0 ? rim.border * pixels : -kFar, 1 / std::max(softness, 1.0f), 0, 0};
    return vertex;
}

DrawList::Vertex PictureVertex() {
    DrawList::Vertex vertex{};
    vertex.style.z = kPictureKind;
    return vertex;
}

}  // namespace

Sheet Sheet::Lowered(float distance) const {
    Sheet lowered = *this;
    // Moves the origin against the sheet's own y axis, so it also holds for turned and tilted
    // sheets.
    lowered.toClip[3] -= toClip[1] * distance;
    return lowered;
}

void DrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    // A list starts in front of the scene again, whatever the previous use left set.
    _behindScene = false;
}

void DrawList::AddBox(const Sheet& sheet, Rect rect, float radius, const Ink& ink, const Rim& rim, const Cut& cut) {
    const float pixels = sheet.pixelsPerUnit;
    // A box of 100 by 20 with radius 30 gets radius 10. Its core is then 40 by 0 in half sizes,
    // and the radius goes in as fattening to round it off.
    radius = std::min({radius, rect.width / 2, rect.height / 2});
    Vertex common = FigureVertex(sheet, rim, radius * pixels, rim.softness * pixels);
    common.figure.x = (rect.width / 2 - radius) * pixels;
    common.figure.y = (rect.height / 2 - radius) * pixels;

    // Split over both sides, this leaves half the softness and one pixel around the box for the
    // edge to fade in. `pixelsPerUnit` must be above 0.
    const float fringe = rim.softness + 2 / pixels;
    const Vector2 size = rect.Size() + Vector2{fringe, fringe};
    AddQuad(sheet, Rect::Around(rect.Center(), size), Rect::Around({}, size * pixels), ink, cut, common);
}

void DrawList::AddField(const Sheet& sheet, Rect area, Rect source, float scale, float growth, const Ink& ink,
                        const Rim& rim, const Cut& cut) {
    // The figure must have faded out where the field ends, or its quad would show.
    const float spread = DistanceField::kSpread * scale * sheet.pixelsPerUnit;
    // The half pixel held back leaves room for the least softness of one pixel. With a spread of
    // 11 pixels, fattening stops at 10.5 and softness at 2 * 0.5 = 1.
    const float fattening = std::min(growth * sheet.pixelsPerUnit, spread - 0.5f);
    const float softness = std::min(rim.softness * sheet.pixelsPerUnit, 2 * (spread - fattening));
    Vertex common = FigureVertex(sheet, rim, fattening, softness);
    // The pixels between texel levels 0 and 255; being above 0, it also marks the vertex as a
    // field.
    common.style.z = 2 * spread;
    AddQuad(sheet, area, source, ink, cut, common);
}

void DrawList::AddPicture(const Sheet& sheet, Rect area, Rect source, const Ink& ink, const Cut& cut) {
    AddQuad(sheet, area, source, ink, cut, PictureVertex());
}

void DrawList::AddPlain(const Sheet& sheet, std::span<const Corner> corners, const Cut& cut) {
    for (const Corner& corner : corners) {
        Vertex& vertex = _vertices.emplace_back();
        Place(vertex, sheet, corner.position, cut);
        vertex.color = Premultiplied(corner.color * sheet.tint);
    }
    ClosePolygon(corners.size(), Shading::Plain);
}

void DrawList::AddConsole(const Sheet& sheet, std::span<const Corner> triangles, Rect scissor) {
    for (std::size_t index = 0; index < triangles.size(); ++index) {
        Vertex& vertex = _vertices.emplace_back(PictureVertex());
        Place(vertex, sheet, triangles[index].position, {});
        vertex.point = triangles[index].texturePoint;
        // The sheet's tint is not applied here, unlike in the other methods.
        vertex.color = Premultiplied(triangles[index].color);
        if (index % 3 == 2) ClosePolygon(3, Shading::Console, scissor);
    }
}

void DrawList::AddQuad(const Sheet& sheet, Rect area, Rect source, const Ink& ink, const Cut& cut, Vertex common) {
    for (const Vector2 share : kQuadCorners) {
        const Vector2 position = area.PointAt(share);
        // `common` is a copy that serves all four corners; only what depends on the position is
        // rewritten each time.
        Place(common, sheet, position, cut);
        common.point = source.PointAt(share);
        common.color = InkAt(ink, sheet.tint, position.y);
        _vertices.push_back(common);
    }
    ClosePolygon(kQuadCorners.size(), Shading::Figures);
}

void DrawList::ClosePolygon(std::size_t corners, Shading shading, std::optional<Rect> scissor) {
    const auto continues = [&](const Batch& batch) {
        return batch.shading == shading && batch.behindScene == _behindScene && batch.scissor == scissor;
    };
    // Only the last batch may grow. Joining an earlier one would draw this shape before those
    // added in between.
    if (_batches.empty() || !continues(_batches.back())) {
        _batches.push_back({shading, _behindScene, scissor, _indices.size()});
    }
    const auto first = static_cast<std::uint32_t>(_vertices.size() - corners);
    for (std::uint32_t corner = 2; corner < corners; ++corner) {
        // Four corners give the triangles 0, 1, 2 and 0, 2, 3, counted from `first`. This fills
        // the shape only if it is convex.
        _indices.insert(_indices.end(), {first, first + corner - 1, first + corner});
    }
    _batches.back().indexCount = _indices.size() - _batches.back().firstIndex;
}

}  // namespace Engine
