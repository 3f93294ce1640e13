/*
 * Projects world boxes and upright figures to pixel rectangles with a matrix and screen size taken
 * once in the constructor. A later move of the camera or resize of the window therefore needs a
 * new object. Both methods work in clip space, where a step along a world axis is a multiple of
 * one matrix column, and divide by w only at the end.
 */
#include "engine/camera/screen_projection.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/app/screen.h"
#include "engine/app/service.h"
#include "engine/camera/camera.h"

namespace Engine {

ScreenProjection::ScreenProjection(const Camera& camera)
    : _viewProjection(camera.ViewProjectionMatrix()),
      _halfScreen(Service<Screen>().Size() * 0.5f),
      _pixelsAcross(camera.ProjectionMatrix()[0][0] * _halfScreen.x) {}

Rect ScreenProjection::Of(const Bounds& box) const {
    // Each corner is the centre with each of the three half edges added or taken away, in clip space as in the world.
    const glm::vec4 centre = _viewProjection * glm::vec4(ToGlm(box.center), 1);
    // A glm matrix is indexed by column, so these are the clip-space steps of the half edges, and
    // one full matrix product serves all eight corners.
    const std::array<glm::vec4, 3> edges{_viewProjection[0] * box.extents.x, _viewProjection[1] * box.extents.y,
                                         _viewProjection[2] * box.extents.z};
    // The bounds start inside out, so the first corner in front of the camera sets both.
    Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    bool any = false;
    for (unsigned corner = 0; corner < 8; ++corner) {
        glm::vec4 clip = centre;
        // Each bit of the corner's number picks a side: corner 5, binary 101, adds the x and z
        // edges and takes away the y edge.
        for (unsigned edge = 0; edge < edges.size(); ++edge)
            clip += (corner >> edge & 1U) != 0 ? edges[edge] : -edges[edge];
        // w is the depth in front of the camera.
        if (clip.w <= 0) continue;
        // The division gives -1 to 1 across the screen; adding 1 and scaling by half the size
        // turns -1 into 0 and 1 into the full width or height.
        const Vector2 screen{(clip.x / clip.w + 1) * _halfScreen.x, (clip.y / clip.w + 1) * _halfScreen.y};
        low = {std::min(low.x, screen.x), std::min(low.y, screen.y)};
        high = {std::max(high.x, screen.x), std::max(high.y, screen.y)};
        any = true;
    }
    return any ? Rect::Between(low, high) : Rect{};
}

Rect ScreenProjection::OfFigure(Vector3 foot, float radius, float height) const {
    const glm::vec4 low = _viewProjection * glm::vec4(ToGlm(foot), 1);
    if (low.w <= 0) return {};
    const glm::vec4 up = low + _viewProjection[1] * height;
    // A head at or behind the camera's plane cannot be divided by its w, so the foot stands in for
    // it and the rectangle has no height.
    const glm::vec4 high = up.w > 0 ? up : low;
    const Vector2 bottom{(low.x / low.w + 1) * _halfScreen.x, (low.y / low.w + 1) * _halfScreen.y};
    const Vector2 top{(high.x / high.w + 1) * _halfScreen.x, (high.y / high.w + 1) * _halfScreen.y};
    // Width shrinks with depth: twice as far away, the same radius covers half the pixels.
    const float half = radius * _pixelsAcross / low.w;
    return Rect::Between({std::min(bottom.x, top.x) - half, std::min(bottom.y, top.y)},
                         {std::max(bottom.x, top.x) + half, std::max(bottom.y, top.y)});
}

}  // namespace Engine
