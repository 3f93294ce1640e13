#pragma once

#include "engine/camera/camera_director.h"
#include "engine/scene/behaviour.h"

namespace Engine {

/// Lets the other behaviours of its object shake the screen.
class ImpulseSource final : public Behaviour {
public:
    void Describe(Fields& fields) override { shake.Describe(fields); }

    /// The camera swings along `velocity`; a length of 1 gives the amplitude as it is set.
    void GenerateImpulse(Vector3 velocity) const;

    CameraShake shake;
};

}  // namespace Engine
