/*
 * Turns the footprints of grounds and obstacles into a Detour navigation mesh. The shapes are
 * painted on to a flat grid of cells, the walkable cells become a Recast heightfield, that is
 * shrunk and outlined into polygons, and Detour packs these into a mesh of a single tile. The
 * result is null when nothing is left to walk on, while a library step that reports failure
 * throws.
 */
#include "engine/navigation/surface_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

constexpr float kFinestCell = 0.3f;
constexpr float kMostCells = 80'000;  // a larger ground gets coarser cells, to bound the time of a build
constexpr float kSeamMargin = 0.01f;  // closes the rounding gaps between ground boxes that touch
constexpr int kErodedCells = 1;
constexpr float kOutlineTolerance = 0.9f;  // in cells
constexpr int kLongestEdgeCells = 32;      // short edges keep the search's distance estimates honest
constexpr int kSmallestIslandCells = 8;
constexpr int kMergedRegionCells = 400;
// Recast works in three dimensions; on flat ground any headroom and step will do.
constexpr float kCellHeight = 0.25f;
constexpr int kHeadroomCells = 3;
constexpr int kStepCells = 1;

// Pairs a Recast object with its own free function, so that a throw from `Require` halfway through
// a build still releases what was allocated.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("The walkable surface could not be built.");
}

/// Which cells of the ground can be stood on. Painting rectangles is far cheaper than rasterising triangles.
struct CellMap {
    explicit CellMap(std::span<const Footprint> grounds) {
        constexpr float kFar = std::numeric_limits<float>::max();
        Flat low{kFar, kFar};
        Flat high{-kFar, -kFar};
        for (const Footprint& ground : grounds) {
            const Flat reach = ground.Reach();
            low = {std::min(low.x, ground.center.x - reach.x), std::min(low.z, ground.center.z - reach.z)};
            high = {std::max(high.x, ground.center.x + reach.x), std::max(high.z, ground.center.z + reach.z)};
        }
        const Flat size = high - low;
        origin = low;
        // Up to 7200 square metres the finest cell stands, as 0.3 * 0.3 * 80,000 = 7200. A ground
        // of 200 by 100 m gives sqrt(20,000 / 80,000) = 0.5, so 400 by 200 cells. Rounding up the
        // columns and rows can exceed the limit slightly.
        cell = std::max(kFinestCell, std::sqrt(size.x * size.z / kMostCells));
        columns = static_cast<int>(std::ceil(size.x / cell));
        rows = static_cast<int>(std::ceil(size.z / cell));
        walkable.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    }

    /// Sets every cell whose middle lies within `margin` of the shape.
    void Paint(const Footprint& shape, float margin, bool value) {
        const Flat reach = shape.Reach() + Flat{margin, margin};
        const Flat low = shape.center - reach - origin;
        const Flat high = shape.center + reach - origin;
        // `Index` clamps to the grid, so a shape that lies outside still visits cells at the
        // border. The gap test below turns those down, and must stay even for shapes that fill
        // their bounds.
        for (int row = Index(low.z, rows), lastRow = Index(high.z, rows); row <= lastRow; ++row) {
            for (int column = Index(low.x, columns), last = Index(high.x, columns); column <= last; ++column) {
                const Flat middle{static_cast<float>(column) + 0.5f, static_cast<float>(row) + 0.5f};
                if (shape.LocalGap(origin + middle * cell).SquaredLength() > margin * margin) continue;
                walkable[Place(column, row)] = value;
            }
        }
    }

    [[nodiscard]] int Index(float distance, int count) const {
        return static_cast<int>(std::clamp(distance / cell, 0.0f, static_cast<float>(count - 1)));
    }
    [[nodiscard]] std::size_t Place(int column, int row) const {
        return static_cast<std::size_t>(row * columns + column);
    }

    Flat origin;
    float cell = kFinestCell;
    int columns = 0;
    int rows = 0;
    std::vector<bool> walkable;
};

Owned<rcCompactHeightfield> ToHeightfield(rcContext& context, const CellMap& map) {
    // Spans are one cell thick, so starting a cell below the ground puts their tops at height 0.
    const float low[] = {map.origin.x, -kCellHeight, map.origin.z};
    const float high[] = {map.origin.x + static_cast<float>(map.columns) * map.cell, 1,
                          map.origin.z + static_cast<float>(map.rows) * map.cell};
    const Owned<rcHeightfield> spans(rcAllocHeightfield(), rcFreeHeightField);
    Require(rcCreateHeightfield(&context, *spans, map.columns, map.rows, low, high, map.cell, kCellHeight));
    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column) {
            // A cell that cannot be walked on gets no span at all, so Recast sees a hole there,
            // with the same kind of edge as the rim of the ground.
            if (!map.walkable[map.Place(column, row)]) continue;
            Require(rcAddSpan(&context, *spans, column, row, 0, 1, RC_WALKABLE_AREA, kStepCells));
        }
    }
    Owned<rcCompactHeightfield> field(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    Require(rcBuildCompactHeightfield(&context, kHeadroomCells, kStepCells, *spans, *field));
    return field;
}

Owned<rcPolyMesh> ToPolygons(rcContext& context, rcCompactHeightfield& field) {
    // Erosion comes first, so that the distances and regions describe the shrunken area; the
    // regions in turn are grown from the distance field. One cell is 0.3 m at the finest size and
    // more on a large ground, so the room left beside walls grows with the cell.
    Require(rcErodeWalkableArea(&context, kErodedCells, field));
    Require(rcBuildDistanceField(&context, field));
    Require(rcBuildRegions(&context, field, 0, kSmallestIslandCells, kMergedRegionCells));

    const Owned<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
    Require(rcBuildContours(&context, field, kOutlineTolerance, kLongestEdgeCells, *outlines));
    Owned<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
    // Erosion can use up a narrow strip entirely. The mesh then keeps its initial count of no
    // polygons, which the caller answers with null instead of an error.
    if (outlines->nconts > 0) Require(rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, *polygons));
    return polygons;
}

NavMeshPointer ToNavMesh(rcPolyMesh& polygons) {
    std::fill_n(polygons.flags, polygons.npolys, 1);  // a search passes over polygons that have no flag

    // Zeroed, so the fields not set below, such as those for detail meshes and off-mesh links,
    // count as absent. Flat polygons need no height detail.
    dtNavMeshCreateParams parameters{};
    parameters.verts = polygons.verts;
    parameters.vertCount = polygons.nverts;
    parameters.polys = polygons.polys;
    parameters.polyAreas = polygons.areas;
    parameters.polyFlags = polygons.flags;
    parameters.polyCount = polygons.npolys;
    parameters.nvp = polygons.nvp;
    parameters.walkableHeight = kHeadroomCells * kCellHeight;
    parameters.walkableClimb = kStepCells * kCellHeight;
    parameters.cs = polygons.cs;
    parameters.ch = polygons.ch;
    parameters.buildBvTree = true;
    rcVcopy(parameters.bmin, polygons.bmin);
    rcVcopy(parameters.bmax, polygons.bmax);

    unsigned char* data = nullptr;
    int size = 0;
    Require(dtCreateNavMeshData(&parameters, &data, &size));
    NavMeshPointer mesh(dtAllocNavMesh());
    // With this flag the mesh takes over `data` and frees it with the tile, but only if `init`
    // succeeds. Otherwise the buffer is still ours and must be freed before `Require` throws.
    const bool adopted = dtStatusSucceed(mesh->init(data, size, DT_TILE_FREE_DATA));
    if (!adopted) dtFree(data);
    Require(adopted);
    return mesh;
}

}  // namespace

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    // The mesh comes from Detour's own allocator, so a plain `delete` would not match it.
    dtFreeNavMesh(mesh);
}

NavMeshPointer BuildWalkableMesh(std::span<const Footprint> grounds, std::span<const Footprint> obstacles) {
    if (grounds.empty()) return nullptr;
    CellMap map(grounds);
    // Grounds without width or depth give no columns or no rows. Painting must not be reached
    // then, for `Index` would clamp to a range whose upper end is -1.
    if (map.walkable.empty()) return nullptr;
    for (const Footprint& ground : grounds) map.Paint(ground, kSeamMargin, true);
    // Half a cell's diagonal, or a thin wall could slip between the middles of the cells.
    const float margin = 0.71f * map.cell;
    // Obstacles are painted after all grounds, so they win wherever the two overlap. With cells of
    // 0.3 m the margin is 0.213 m and the half diagonal 0.2121 m, so even a wall with no thickness
    // blocks each cell it crosses.
    for (const Footprint& obstacle : obstacles) map.Paint(obstacle, margin, false);
    if (std::find(map.walkable.begin(), map.walkable.end(), true) == map.walkable.end()) return nullptr;

    rcContext context(false);
    const Owned<rcPolyMesh> polygons = ToPolygons(context, *ToHeightfield(context, map));
    return polygons->npolys > 0 ? ToNavMesh(*polygons) : nullptr;
}

}  // namespace Engine
