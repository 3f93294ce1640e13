#pragma once

#include "engine/render/model_mesh.h"
#include "engine/render/picture.h"

namespace Engine {

/// From where a model is seen in its icon, in degrees. At 0 and 0 the model's front (+z) faces the viewer.
struct IconView {
    float yaw = 25;
    float pitch = 20;
};

/// A square picture that the mesh just fills, on a clear background, with its colours multiplied by their alpha.
/// Needs a current context, and changes the bound framebuffer and the drawing state.
Picture RenderModelIcon(const ModelMesh& mesh, int size, IconView view = {});

}  // namespace Engine
