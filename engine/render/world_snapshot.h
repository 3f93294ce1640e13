#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/app/debug_draw.h"
#include "engine/effects/particle.h"
#include "engine/math/matrix.h"
#include "engine/render/atmosphere.h"
#include "engine/render/model_mesh.h"

namespace Engine {

inline glm::vec4 ToGlm(Color color) {
    return {color.r, color.g, color.b, color.a};
}

/// One model to be drawn.
struct ModelDraw {
    const ModelMesh* mesh = nullptr;
    glm::mat4 toWorld{1};
    /// Where its joints begin in `WorldSnapshot::joints`; -1 for a model at rest.
    int firstJoint = -1;
    glm::vec4 color{1};
    float hit = 0;
    float buff = 0;
    bool castsShadow = true;
};

/// Everything in the world that one picture may show, copied out of the scene.
struct WorldSnapshot {
    Atmosphere atmosphere;
    std::vector<ModelDraw> models;
    /// Opaque, at rest and expected to stay as they are, so worth merging.
    std::vector<ModelDraw> scenery;
    /// From a model's rest pose to the world.
    std::vector<glm::mat4> joints;
    std::vector<Particle> particles;
    std::span<const DebugDraw::Segment> lines;

    const glm::mat4& JointToWorld(const ModelDraw& model, int joint) const {
        return model.firstJoint < 0 ? model.toWorld : joints[model.firstJoint + joint];
    }
};

}  // namespace Engine
