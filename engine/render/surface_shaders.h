#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>
#include <span>

#include "engine/render/frame_uniforms.h"
#include "engine/render/model_mesh.h"

namespace Engine {

/// A model's corner as the shaders take it.
struct SurfaceVertex {
    explicit SurfaceVertex(const ModelVertex& vertex);

    glm::vec3 position;
    glm::vec3 normal;
    glm::u8vec4 color;
    glm::u8vec4 traits;  ///< Joint, glow and shine.
};

/// Triangles on the graphics card.
class SurfaceBuffer {
public:
    void Upload(std::span<const SurfaceVertex> vertices, std::span<const std::uint32_t> indices) const;
    /// `first` and `count` are in indices.
    void Draw(int first, int count, int instances = 1) const;

private:
    Gl::VertexArray _array;
    Gl::Buffer _vertices;
    Gl::Buffer _indices{GL_ELEMENT_ARRAY_BUFFER};
};

/// The two ways a surface is drawn: lit into the picture, and flattened into the shadow map.
struct SurfaceShaders {
    enum class Placement {
        World,     ///< The vertices are where they belong.
        Instanced  ///< Each instance has a record in the `instances` texture.
    };

    /// A record is the colour, then the hit and buff glow, then three matrix rows for each joint.
    static constexpr int kRecordHeader = 2;
    static constexpr int kTexelsPerJoint = 3;
    static constexpr int kInstanceTextureWidth = 1024;

    explicit SurfaceShaders(Placement placement);

    WorldProgram lit;
    WorldProgram caster;
};

}  // namespace Engine
