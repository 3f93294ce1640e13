/*
 * Merges the snapshot's scenery into one buffer of world-space triangles, so that many models take
 * few draw calls. `Prepare` rebuilds it only when the scenery, the sun or the sea level changes,
 * and collects the shore lines on the way. Triangles are grouped into cells on the ground, once
 * for those seen and once for those that cast shadows. Both draw methods then send the cells in
 * view, joining neighbours in the buffer into one call.
 */
#include "engine/render/scenery_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Engine {
namespace {

constexpr float kCellWidth = 3;
constexpr float kCellDepth = 6;

using Corners = std::array<glm::vec3, 3>;

// Compares just what the merge reads. Meshes are compared by address, not by contents.
bool LooksTheSame(const ModelDraw& a, const ModelDraw& b) {
    return a.mesh == b.mesh && a.toWorld == b.toWorld && a.color == b.color && a.castsShadow == b.castsShadow;
}

void AppendInWorld(const ModelDraw& model, std::vector<SurfaceVertex>& vertices) {
    // The inverse transpose keeps normals perpendicular under uneven scaling. It needs an
    // invertible matrix, which `Merge` ensures by skipping models of zero volume.
    const glm::mat3 normalToWorld = glm::transpose(glm::inverse(glm::mat3(model.toWorld)));
    for (const ModelVertex& source : model.mesh->vertices) {
        SurfaceVertex& vertex = vertices.emplace_back(source);
        vertex.position = model.toWorld * glm::vec4(vertex.position, 1);
        vertex.normal = glm::normalize(normalToWorld * vertex.normal);
        // A tint above 1 stops at the top: 200 times 1.5 would give 300.5 and is held at 255.
        vertex.color = glm::min(glm::vec4(vertex.color) * model.color + 0.5f, 255.0f);
    }
}

std::optional<SceneryPass::ShoreLine> CutAt(float level, const Corners& corners) {
    std::array<glm::vec2, 2> ends{};
    std::size_t found = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec3 a = corners[i];
        const glm::vec3 b = corners[(i + 1) % corners.size()];
        // A corner exactly at the level counts as above it, so a triangle has either no crossing
        // edges or two, and `ends` cannot overflow. It also keeps the divisor below from being
        // zero. With the level at 1, an edge from 0 to 4 is cut a quarter of the way along.
        if ((a.y < level) == (b.y < level)) continue;
        const glm::vec3 crossing = glm::mix(a, b, (level - a.y) / (b.y - a.y));
        ends.at(found++) = {crossing.x, crossing.z};
    }
    if (found == 0) return std::nullopt;
    return SceneryPass::ShoreLine{ends[0], ends[1]};
}

}  // namespace

struct SceneryPass::Triangle {
    std::array<std::uint32_t, 3> indices;
    Extent box;  ///< It matters while this is in view.
    // Row before column, so sorting puts cells side by side along x next to each other in the
    // buffer.
    std::pair<int, int> rowAndColumn;
};

// Returns whether the buffer was rebuilt. The order of the scenery counts too: the same models in
// another order are merged again.
bool SceneryPass::Prepare(const WorldSnapshot& world) {
    const glm::vec3 sunAndSea(world.atmosphere.sunPitch, world.atmosphere.sunYaw, world.atmosphere.seaLevel);
    if (sunAndSea == _mergedSunAndSea &&
        std::equal(_merged.begin(), _merged.end(), world.scenery.begin(), world.scenery.end(), LooksTheSame)) {
        return false;
    }
    _merged = world.scenery;
    _mergedSunAndSea = sunAndSea;
    Merge(world.atmosphere);
    return true;
}

void SceneryPass::Merge(const Atmosphere& atmosphere) {
    const Sun sun(atmosphere);
    std::vector<SurfaceVertex> vertices;
    std::vector<Triangle> visible;
    std::vector<Triangle> casters;
    _shore.clear();
    for (const ModelDraw& model : _merged) {
        // Zero means the model is flattened and has no inverse; negative means it is mirrored,
        // which reverses the winding, so two indices are swapped below to keep `outwards` pointing
        // out.
        const float volume = glm::determinant(glm::mat3(model.toWorld));
        if (volume == 0) continue;
        const auto base = static_cast<std::uint32_t>(vertices.size());
        AppendInWorld(model, vertices);
        const std::vector<std::uint32_t>& source = model.mesh->indices;
        for (std::size_t i = 0; i < source.size(); i += 3) {
            // A mesh counts its indices from its own first vertex; `base` moves them to where its
            // vertices start in the shared list.
            Triangle triangle{{base + source[i], base + source[i + 1], base + source[i + 2]}, {}, {}};
            if (volume < 0) std::swap(triangle.indices[1], triangle.indices[2]);
            Corners corners;
            for (std::size_t k = 0; k < corners.size(); ++k) {
                corners[k] = vertices[triangle.indices[k]].position;
                triangle.box.Include(corners[k]);
            }
            triangle.rowAndColumn = {static_cast<int>(std::floor(triangle.box.Centre().z / kCellDepth)),
                                     static_cast<int>(std::floor(triangle.box.Centre().x / kCellWidth))};
            if (const auto line = CutAt(atmosphere.seaLevel, corners)) _shore.push_back(*line);

            const glm::vec3 outwards = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
            const bool low = triangle.box.max.y < kLowestCaster;
            // Within about 18 degrees of straight down. Scaling by the length avoids a division,
            // so a triangle without area is simply not an underside.
            const bool underside = outwards.y < -0.95f * glm::length(outwards);
            if (low && underside) continue;
            visible.push_back(triangle);
            if (low || !model.castsShadow || glm::dot(outwards, sun.towards) <= 0) continue;
            // A caster outside the view can still shade what is inside it, so its cell is tested
            // by the shade's box. Its row and column stay those of the triangle itself.
            triangle.box = sun.ShadeOf(triangle.box);
            casters.push_back(triangle);
        }
    }
    std::vector<std::uint32_t> indices;
    _cells = SortIntoCells(std::move(visible), indices);
    // Appends to the same index list as the call above, so the cells of both kinds point into one
    // buffer.
    _casterCells = SortIntoCells(std::move(casters), indices);
    _buffer.Upload(vertices, indices);
}

std::vector<SceneryPass::Cell> SceneryPass::SortIntoCells(std::vector<Triangle> triangles,
                                                          std::vector<std::uint32_t>& indices) {
    std::stable_sort(triangles.begin(), triangles.end(),
                     [](const Triangle& a, const Triangle& b) { return a.rowAndColumn < b.rowAndColumn; });
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        // After the sort a cell's triangles are consecutive, so a change of key starts a new cell,
        // and places without triangles get none.
        if (i == 0 || triangles[i].rowAndColumn != triangles[i - 1].rowAndColumn) {
            cells.push_back({{}, static_cast<int>(indices.size()), 0});
        }
        cells.back().box.Include(triangles[i].box);
        cells.back().indexCount += 3;
        indices.insert(indices.end(), triangles[i].indices.begin(), triangles[i].indices.end());
    }
    return cells;
}

void SceneryPass::DrawShadows(const ViewVolume& view, RenderStats& stats) const {
    _shaders.caster.Use();
    DrawCells(_casterCells, view, stats);
}

void SceneryPass::Draw(const ViewVolume& view, RenderStats& stats) const {
    _shaders.lit.Use();
    DrawCells(_cells, view, stats);
}

void SceneryPass::DrawCells(const std::vector<Cell>& cells, const ViewVolume& view, RenderStats& stats) const {
    const auto inView = [&](const Cell& cell) { return view.Sees(cell.box); };
    for (auto first = std::find_if(cells.begin(), cells.end(), inView); first != cells.end();) {
        const auto end = std::find_if_not(first, cells.end(), inView);
        const Cell& last = *std::prev(end);
        // Cells of one list lie end to end in the index buffer, so a run in view is a single
        // range. If its first cell starts at 30 and its last at 90 with 12 indices, it draws 72
        // indices, or 24 triangles.
        const int indexCount = last.firstIndex + last.indexCount - first->firstIndex;
        _buffer.Draw(first->firstIndex, indexCount);
        stats.CountDraw(indexCount / 3);
        first = std::find_if(end, cells.end(), inView);
    }
}

}  // namespace Engine
