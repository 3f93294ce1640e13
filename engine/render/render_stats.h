#pragma once

namespace Engine {

/// What one picture cost.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;

    void CountDraw(int drawnTriangles) {
        ++drawCalls;
        triangles += drawnTriangles;
    }
};

}  // namespace Engine
