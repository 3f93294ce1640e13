#pragma once

#include "engine/render/atmosphere.h"
#include "engine/scene/behaviour.h"

namespace Engine {

/// Sets the light, the sky and the sea. Of several, the one enabled last holds, so a stage can bring its own.
class Environment final : public Behaviour {
public:
    /// Plain daylight without a sea while the scene has no active environment.
    static Atmosphere Current();

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    Atmosphere atmosphere;
};

}  // namespace Engine
