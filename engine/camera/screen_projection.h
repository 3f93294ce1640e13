#pragma once

#include "engine/math/bounds.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"

namespace Engine {

class Camera;

/// Takes boxes of the world to the screen through a camera as it stands now. It works the camera's matrix out once,
/// where `Camera::WorldToScreenPoint` would for every point.
class ScreenProjection {
public:
    explicit ScreenProjection(const Camera& camera);

    /// The smallest upright rectangle of the screen, in pixels, around those corners of the box that lie in front of
    /// the camera. Empty, of zero size, when none does.
    Rect Of(const Bounds& box) const;

private:
    Matrix4 _viewProjection;
    Vector2 _halfScreen;
};

}  // namespace Engine
