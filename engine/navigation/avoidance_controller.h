#pragma once

#include "engine/scene/behaviour.h"

namespace Engine {

/// Makes the `PathAgent` on the same object step round others, and be stepped round, while it is enabled.
/// Avoidance is one-way: an agent gives way to those whose layer has a bit in what its own collides with.
class AvoidanceController final : public Behaviour {
public:
    /// A value with one bit set: 1, 2, 4 and so on. These are not the layers of scene objects.
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    /// The sum of the layers to avoid; -1 is all of them.
    int CollidesWith() const { return _collidesWith; }
    void SetCollidesWith(int layers);

    void Describe(Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Tells the agent what it shows the crowd, which reads that of every agent at every step.
    void Inform() const;

    int _layer = 1;
    int _collidesWith = -1;
};

}  // namespace Engine
