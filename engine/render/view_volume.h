#pragma once

#include <array>
#include <glm/glm.hpp>
#include <limits>

namespace Engine {

/// An axis-aligned box by its corners, empty until something is put in.
struct Extent {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    bool Empty() const { return min.x > max.x; }
    glm::vec3 Centre() const { return (min + max) * 0.5f; }
    glm::vec3 HalfSize() const { return (max - min) * 0.5f; }

    void Include(glm::vec3 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Include(const Extent& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }

    /// The box around this one's image.
    Extent Transformed(const glm::mat4& matrix) const;
};

/// What a camera sees.
class ViewVolume {
public:
    ViewVolume(const glm::mat4& view, const glm::mat4& projection);

    const glm::mat4& WorldToClip() const { return _worldToClip; }
    glm::vec3 Eye() const { return _eye; }

    /// May answer yes for a box just outside a corner of the view.
    bool Sees(const Extent& box) const;
    /// The part in view of the level plane at `height`, no farther from the eye than `reach`.
    Extent Footprint(float height, float reach) const;

private:
    glm::mat4 _worldToClip;
    glm::vec3 _eye;
    std::array<glm::vec4, 6> _planes{};
};

}  // namespace Engine
