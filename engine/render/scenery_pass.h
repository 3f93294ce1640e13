#pragma once

#include <vector>

#include "engine/render/render_stats.h"
#include "engine/render/surface_shaders.h"
#include "engine/render/world_snapshot.h"

namespace Engine {

/// Draws all that stands still as one mesh. Its triangles are sorted into the cells of a grid, row by row, so the cells
/// out of view are skipped and each row in view is one call.
class SceneryPass {
public:
    /// A line along which the scenery meets the sea, in x and z.
    struct ShoreLine {
        glm::vec2 from;
        glm::vec2 to;
    };

    /// Merges again if the scenery, the sun or the sea level differs from last time, and says whether it did.
    bool Prepare(const WorldSnapshot& world);

    void DrawShadows(const ViewVolume& view, RenderStats& stats) const;
    void Draw(const ViewVolume& view, RenderStats& stats) const;
    const std::vector<ShoreLine>& Shore() const { return _shore; }

private:
    struct Cell {
        Extent box;
        int firstIndex = 0;
        int indexCount = 0;
    };
    struct Triangle;

    void Merge(const Atmosphere& atmosphere);
    static std::vector<Cell> SortIntoCells(std::vector<Triangle> triangles, std::vector<std::uint32_t>& indices);
    void DrawCells(const std::vector<Cell>& cells, const ViewVolume& view, RenderStats& stats) const;

    SurfaceShaders _shaders{SurfaceShaders::Placement::World};
    SurfaceBuffer _buffer;
    std::vector<ModelDraw> _merged;
    glm::vec3 _mergedSunAndSea{0};
    std::vector<Cell> _cells;
    std::vector<Cell> _casterCells;
    std::vector<ShoreLine> _shore;
};

}  // namespace Engine
