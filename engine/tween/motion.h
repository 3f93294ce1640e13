#pragma once

#include <algorithm>

#include "engine/math/scalar.h"
#include "engine/tween/timeline.h"

namespace Engine {

/// A timeline that changes one value by an eased progress.
class Motion : public Timeline {
protected:
    explicit Motion(float duration) : Timeline(std::max(duration, 0.0f)) {}

    /// Writes the value. `progress` is exactly 0 at the start and 1 at the end; some eases overshoot in between.
    virtual void Apply(float progress) = 0;

private:
    bool Advance(double fraction) final {
        Apply(Progress(static_cast<float>(fraction)));
        return !IsDead();
    }

    void Retreat(double fraction) final { Apply(Progress(static_cast<float>(fraction))); }

    [[nodiscard]] float Progress(float fraction) const {
        if (settings.curve && fraction > 0 && fraction < 1) {
            const auto keys = settings.curve->Keys();
            if (!keys.empty()) return settings.curve->Evaluate(Lerp(keys.front().time, keys.back().time, fraction));
        }
        return Evaluate(settings.ease, fraction);
    }
};

}  // namespace Engine
