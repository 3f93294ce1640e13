#pragma once

#include <vector>

#include "engine/app/input.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// Carries touches to pointer handlers, reached by `Service<PointerDispatcher>()`. It takes nothing from polling.
class PointerDispatcher {
public:
    /// Hands out the presses and releases of this frame's touches. A game that stands still hears none, and the
    /// presses under way are dropped.
    void Dispatch(bool gameIsRunning);

    /// Whether a finger is down on the handlers of this object.
    bool IsPressed(const SceneObject& object) const;

private:
    struct Press {
        int finger;
        Ref<SceneObject> target;
    };

    void Begin(const Touch& touch);
    void End(const Touch& touch);

    std::vector<Press> _presses;
};

/// The object whose handlers would hear a press on that pixel, or null. Whatever has no handler lets a press through.
SceneObject* PointerTargetAt(Vector2 screenPoint);

}  // namespace Engine
