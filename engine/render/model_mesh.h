#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Engine {

/// A corner of a model at rest, in the model's space.
struct ModelVertex {
    Vector3 position;
    Vector3 normal;
    Color color;  ///< As authored (sRGB).
    std::uint8_t joint = 0;
    bool glow = false;
    bool shine = false;
};

/// The triangles of one model in one material. Everything that shows the same mesh can be drawn together.
struct ModelMesh {
    std::vector<ModelVertex> vertices;
    /// Three a triangle; Cross(b - a, c - a) points outwards, which is clockwise on screen seen from outside.
    std::vector<std::uint32_t> indices;
    Bounds bounds;             ///< At rest; clips reach somewhat beyond it.
    bool translucent = false;  ///< Some paint has an alpha below 1.
};

}  // namespace Engine
