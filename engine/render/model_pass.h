#pragma once

#include <unordered_map>
#include <vector>

#include "engine/render/render_stats.h"
#include "engine/render/shadow_map.h"
#include "engine/render/surface_shaders.h"
#include "engine/render/world_snapshot.h"

namespace Engine {

/// Draws the models that move: all of one mesh in one call, each with its own pose and colour.
/// Meshes are remembered by address, so they must outlive the pass.
class ModelPass {
public:
    ModelPass();

    /// Culls and sorts the snapshot's models and sends their poses to the graphics card. It must stand until they
    /// have been drawn.
    void Prepare(const WorldSnapshot& world, const ViewVolume& view);

    void DrawShadows(ShadowMap& shadows, RenderStats& stats) const;
    void DrawOpaque(RenderStats& stats) const { Draw(_opaque, _shaders.lit, stats); }
    /// Farthest first.
    void DrawTranslucent(RenderStats& stats) const { Draw(_translucent, _shaders.lit, stats); }

private:
    struct Mesh {
        explicit Mesh(const ModelMesh& source);

        SurfaceBuffer buffer;
        int order = 0;          ///< Of first use: a sort key that, unlike an address, is the same in every run.
        int opaqueIndices = 0;  ///< The opaque triangles come first.
        int allIndices = 0;
        std::vector<Extent> joints;  ///< What each joint carries, at rest.
        float largestJoint = 0;      ///< The greatest half size among `joints`.
    };

    /// A range of one model's triangles.
    struct Item {
        const ModelDraw* model;
        const Mesh* mesh;
        int firstIndex;
        int indexCount;
        bool mirrored;
        float distance;
        int record = 0;

        bool SharesCallWith(const Item& other) const;
    };

    const Mesh& MeshOf(const ModelMesh& source);
    void Add(const ModelDraw& model, const ViewVolume& view, const Sun& sun);
    void WriteRecords(std::vector<Item>& items);
    void UploadRecords();
    void Draw(const std::vector<Item>& items, const WorldProgram& program, RenderStats& stats) const;

    SurfaceShaders _shaders{SurfaceShaders::Placement::Instanced};
    Gl::Texture _recordTexture{1, 1, Gl::Texture::Format::Rgba};
    std::unordered_map<const ModelMesh*, Mesh> _meshes;
    const WorldSnapshot* _world = nullptr;
    std::vector<Item> _opaque;
    std::vector<Item> _translucent;
    std::vector<Item> _meshCasters;
    std::vector<Item> _blobCasters;
    std::vector<Extent> _footprints;
    std::vector<glm::vec4> _records;
};

}  // namespace Engine
