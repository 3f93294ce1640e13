#pragma once

#include "engine/render/shape.h"

namespace Engine {

/// The form and place of one entry of a model's "parts", multiplied by `scale`. Its "paint" and "mirror" are left to
/// the model.
Shape ReadShape(const ContentNode& node, float scale);

}  // namespace Engine
