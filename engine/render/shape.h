#pragma once

#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/render/model_mesh.h"

namespace Engine {

/// One primitive of a model. Every round form (cylinder, cone, sphere, dome, torus, rod) is a lathe, and a wedge is a
/// prism.
struct Shape {
    enum class Kind {
        Box,    ///< A box of `size`, its edges cut by `bevel`.
        Lathe,  ///< `outline` (radius, height), bottom to top, turned about y, then scaled by `size`.
        Prism,  ///< `outline` (x, y) drawn out along z to a depth of 1, then scaled by `size`.
        Disc,   ///< A flat ellipse of `size` that shows towards +z only.
    };

    Kind kind = Kind::Box;
    Vector3 size{1, 1, 1};
    std::vector<Vector2> outline;
    int sides = 8;
    float bevel = 0;
    Vector2 taper{1, 1};  ///< A box's width and depth at the top, as shares of those at the bottom.
    bool flat = false;    ///< Shows its facets instead of being shaded round.

    Vector3 position;
    Quaternion rotation;
    bool mirrored = false;  ///< Reflected in the plane x = 0 after it is placed.
    int joint = 0;
    int paint = 0;
};

/// Adds the shape's triangles to the mesh; leaves the mesh's bounds alone.
void AppendShape(const Shape& shape, const Paint& paint, ModelMesh& mesh);

}  // namespace Engine
