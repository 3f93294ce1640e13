#pragma once

#include <memory>

#include "game/core/prelude.h"

namespace Core::Analytics {

/// Gives the analytic context its adapter of `Adapter` as the systems are made, and starts it once the game starts,
/// without waiting for word back. `set` and `get` are the accessors of the component that holds it.
template <class Adapter, auto set, auto get>
class StartServiceSystem : public InitializeSystem {
public:
    explicit StartServiceSystem(AnalyticContext& analytic) : _analytic(analytic) {
        (analytic.*set)(std::make_shared<Adapter>());
    }

    void Initialize() final { (_analytic.*get)().value->Initialize({}, {}); }

private:
    AnalyticContext& _analytic;
};

}  // namespace Core::Analytics
