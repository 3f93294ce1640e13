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

    /// Nearly what `Of` gives for a box of `radius` around an upright figure of `height` that stands on `foot`, from
    /// two points rather than eight: the figure as wide at the head as at the foot. Empty if the foot is behind the
    /// camera.
    Rect OfFigure(Vector3 foot, float radius, float height) const;

    /// Whether both show the world alike, from the same place, in the same direction and on a screen of the same size.
    bool operator==(const ScreenProjection& other) const {
        return _viewProjection == other._viewProjection && _halfScreen == other._halfScreen;
    }

private:
    Matrix4 _viewProjection;
    Vector2 _halfScreen;
    /// Pixels of the screen across a metre at a depth of one metre.
    float _pixelsAcross;
};

}  // namespace Engine
