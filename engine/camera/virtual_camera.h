#pragma once

#include <optional>

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace Engine {

/// A place to look from. The rendering camera takes the pose of the active one of highest priority. Without a target
/// it holds whatever pose its object has.
class VirtualCamera final : public Behaviour {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Moves the object after its targets. Damping only shows on the live camera; the others keep up at once.
    void Track(float deltaTime, bool isLive);

    int priority = 0;
    Ref<SceneObject> follow;
    Ref<SceneObject> lookAt;
    /// Both offsets are along the world's axes, so the view does not swing when a target turns.
    Vector3 followOffset{0, 26, -22};
    Vector3 lookAtOffset;
    /// Seconds in which the camera makes up about two thirds of its lag behind a target.
    float damping = 0.15f;
    float fieldOfView = 30;
    /// Seconds that the move to this camera takes; 0 cuts.
    float blendTime = 1;

private:
    /// Where the targets are taken to be. Both lag alike, so a camera that follows and watches one target never turns.
    std::optional<Vector3> _followed;
    std::optional<Vector3> _watched;
};

}  // namespace Engine
