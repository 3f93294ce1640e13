/*
 * Carries vectors and poses over to GLM.
 */
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/math/pose.h"

namespace Engine {

/// Column-major. Use GLM's left-handed forms with it.
using Matrix4 = glm::mat4;

inline glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}

inline Vector3 FromGlm(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

inline Matrix4 ToMatrix(const Pose& pose) {
    const Quaternion q = pose.rotation;
    // The constructor is given w first, although Quaternion stores it last.
    const glm::mat3 axes = glm::mat3_cast(glm::quat(q.w, q.x, q.y, q.z));
    // Scaling whole columns applies the scale before the rotation, which matches
    // Pose::TransformPoint.
    return {glm::vec4(axes[0] * pose.scale.x, 0.0f), glm::vec4(axes[1] * pose.scale.y, 0.0f),
            glm::vec4(axes[2] * pose.scale.z, 0.0f), glm::vec4(ToGlm(pose.position), 1.0f)};
}

}  // namespace Engine
