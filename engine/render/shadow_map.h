#pragma once

#include <vector>

#include "engine/render/frame_uniforms.h"
#include "engine/render/render_stats.h"

namespace Engine {

/// The sun's view of the ground in sight, softened. Each texel holds how much of it is covered (red), that times the
/// height of what covers it (green), and the ground's light and dark patches (blue), so that a lit pixel gets all three
/// from one look-up.
class ShadowMap {
public:
    ShadowMap();

    /// The ground to cover for a view. It moves by whole texels, so shadows do not shimmer as the camera glides.
    static Extent AreaFor(const ViewVolume& view);

    /// Makes the map the target. Casters are drawn between this and `Finish`.
    void Begin();
    /// The soft shadow of the ellipsoid that fills `box`: two triangles in place of a whole limb or coin.
    void AddBlob(const Extent& box, const glm::mat4& toWorld, const Sun& sun);
    /// Leaves the finished map bound to its unit. Needs the noise texture on its own.
    void Finish(RenderStats& stats);

private:
    struct BlobVertex {
        glm::vec2 ground;
        glm::vec3 corner;  ///< x and y from -1 to 1, and the height of the caster.
    };

    void DrawBlobs(RenderStats& stats);

    Gl::TextureTarget _sharp;
    Gl::TextureTarget _soft;
    WorldProgram _blobProgram;
    WorldProgram _softenProgram;
    Gl::VertexArray _blobArray;
    Gl::Buffer _blobBuffer;
    Gl::VertexArray _noAttributes;
    std::vector<BlobVertex> _blobs;
};

}  // namespace Engine
