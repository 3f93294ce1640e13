/*
 * Finds what a camera can see: it moves boxes through matrices, tests them against six planes
 * taken from the camera's matrix, and bounds the view's patch of a level plane.
 */
#include "engine/render/view_volume.h"

#include <algorithm>

namespace Engine {

Extent Extent::Transformed(const glm::mat4& matrix) const {
    const glm::vec3 centre = matrix * glm::vec4(Centre(), 1);
    const glm::vec3 half = HalfSize();
    // Absolute values add up each axis's share, whichever way it turns. A square with half sides
    // of 1, turned by 45 degrees, reaches 0.71 + 0.71 = 1.41.
    const glm::vec3 reach = glm::abs(matrix[0]) * half.x + glm::abs(matrix[1]) * half.y + glm::abs(matrix[2]) * half.z;
    return {centre - reach, centre + reach};
}

ViewVolume::ViewVolume(const glm::mat4& view, const glm::mat4& projection)
    : _worldToClip(projection * view), _eye(glm::inverse(view)[3]) {
    // A point is in view while -w <= x <= w, and likewise for y and z, so each plane is the last
    // row plus or minus another. The planes are not normalized, as `Sees` needs only the sign.
    const glm::mat4 rows = glm::transpose(_worldToClip);
    _planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
               rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
}

bool ViewVolume::Sees(const Extent& box) const {
    if (box.Empty()) return false;
    const glm::vec4 centre(box.Centre(), 1);
    const glm::vec3 half = box.HalfSize();
    return std::all_of(_planes.begin(), _planes.end(), [&](const glm::vec4& plane) {
        // This is the value at the box's corner farthest inside the plane. Below 0, the whole box
        // is outside.
        return glm::dot(plane, centre) + glm::dot(glm::abs(glm::vec3(plane)), half) >= 0;
    });
}

Extent ViewVolume::Footprint(float height, float reach) const {
    const glm::mat4 clipToWorld = glm::inverse(_worldToClip);
    Extent footprint;
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
        const glm::vec4 farCorner = clipToWorld * glm::vec4(corner, 1, 1);
        const glm::vec3 direction = glm::normalize(glm::vec3(farCorner) / farCorner.w - _eye);
        // From height 10 down to 0 with direction.y at -0.5 the distance is 20. Level or rising
        // rays never come down to the plane and take `reach`.
        const float distance = direction.y < 0 ? std::clamp((height - _eye.y) / direction.y, 0.0f, reach) : reach;
        const glm::vec3 point = _eye + direction * distance;
        footprint.Include({point.x, height, point.z});
    }
    return footprint;
}

}  // namespace Engine
