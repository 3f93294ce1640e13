#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace Engine {

struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
    float secondsLeft = 0;
};

/// Thin lines in the world for developers, hidden by whatever stands before them. Reached by `Service<DebugLines>()`.
class DebugLines {
public:
    /// With a duration of 0 the line shows in the present frame alone.
    void Add(Vector3 start, Vector3 end, Color color, float duration = 0) {
        _lines.push_back({start, end, color, duration});
    }

    /// Drops the lines whose time is up; called as a frame begins.
    void Age(float seconds) {
        for (DebugLine& line : _lines) line.secondsLeft -= seconds;
        std::erase_if(_lines, [](const DebugLine& line) { return line.secondsLeft <= 0; });
    }

    const std::vector<DebugLine>& Lines() const { return _lines; }

private:
    std::vector<DebugLine> _lines;
};

}  // namespace Engine
