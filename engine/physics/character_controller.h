#pragma once

#include <vector>

#include "engine/physics/footprint.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/layers.h"

namespace Engine {

/// Moves its object as an upright cylinder, standing on the object's position, that slides along colliders.
/// It has no gravity and remembers no position, so the transform may also be written directly.
class CharacterController final : public Behaviour {
public:
    /// In metres, whatever the object's scale.
    float radius = 0.5f;
    float height = 2;
    /// Colliders no higher than this above the feet are walked over.
    float stepHeight = 0.1f;
    LayerMask collidesWith{1U << Layers::kObstacle};

    void Describe(Fields& fields) override;

    /// Does nothing while disabled or inactive. Nothing stops the vertical part of the motion.
    void Move(Vector3 motion);

private:
    /// Pushes the cylinder out of the walls. False if it is wedged between them.
    bool Free(Flat& position) const;

    std::vector<Footprint> _walls;  // those within reach of the present move
};

}  // namespace Engine
