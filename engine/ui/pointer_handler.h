#pragma once

#include "engine/math/vector.h"

namespace Engine {

struct PointerEvent {
    /// Pixels from the bottom left.
    Vector2 position;
};

/// A behaviour on a screen canvas that also derives from this hears the presses on its own rectangle and on the images
/// below it. The calls come at the start of a frame, and only while the behaviour is active.
class PointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    /// The finger that pressed has lifted, wherever that was. A cancelled touch never lifts.
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    /// Follows `OnPointerUp` if the finger lifted on this object.
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}

protected:
    ~PointerHandler() = default;
};

}  // namespace Engine
