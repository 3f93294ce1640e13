#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace Engine {

/// A Catmull-Rom curve through points, addressed by the share of its length.
class Spline {
public:
    /// Needs at least one point; a point that repeats the one before it is dropped. Each stretch is measured in
    /// `resolution` pieces.
    Spline(std::vector<Vector3> points, int resolution);

    /// Exactly the first point at 0 and below, and the last at 1 and above.
    [[nodiscard]] Vector3 At(float share) const;

private:
    /// `piece` counts measured pieces from the start, with a fraction.
    [[nodiscard]] Vector3 AtPiece(float piece) const;

    std::vector<Vector3> _points;
    std::vector<float> _lengths;  // from the start to each end of a piece
    int _resolution;
};

}  // namespace Engine
