/*
 * Turns touches into down, up and click notices for the handlers of interface objects. A touch
 * that begins is matched to a target by PointerTargetAt, and the pair is kept in _presses until
 * that finger lifts or is cancelled. The release goes to the object that took the press, wherever
 * the finger is by then.
 */
#include "engine/ui/pointer_dispatcher.h"

#include <algorithm>

#include "engine/app/log.h"
#include "engine/app/service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_handler.h"

namespace Engine {
namespace {

PointerHandler* AsActiveHandler(Behaviour& behaviour) {
    return behaviour.IsActiveAndEnabled() ? dynamic_cast<PointerHandler*>(&behaviour) : nullptr;
}

bool HasHandler(const SceneObject& object) {
    const auto behaviours = object.Behaviours();
    return std::any_of(behaviours.begin(), behaviours.end(), [](const auto& each) { return AsActiveHandler(*each); });
}

void Notify(const SceneObject& target, void (PointerHandler::*notice)(const PointerEvent&), Vector2 position) {
    for (std::size_t i = 0; i < target.Behaviours().size(); ++i) {  // by index: a handler may add behaviours
        PointerHandler* handler = AsActiveHandler(*target.Behaviours()[i]);
        if (handler) Guarded([&] { (handler->*notice)({position}); });
    }
}

// Tests in the object's own space, so turned and scaled objects are hit by their true shape.
bool Covers(const SceneObject& object, Vector2 screenPoint) {
    const auto local = ToLocalPlane(object.WorldPose(), screenPoint);
    return local && LocalRectOf(object).Contains(*local);
}

/// Looks at what is drawn last first. `handler` is the nearest object above that has one.
SceneObject* Hit(SceneObject& object, SceneObject* handler, Vector2 screenPoint) {
    if (!object.IsActiveSelf() || GroupAlphaOf(object) <= 0) return nullptr;
    if (HasHandler(object)) handler = &object;

    for (int index = object.ChildCount() - 1; index >= 0; --index) {
        SceneObject& child = object.Child(index);
        // PointerTargetAt starts a search at each canvas it is given, so a nested canvas is not
        // searched as part of its parent.
        if (child.Find<Canvas>()) continue;
        if (SceneObject* hit = Hit(child, handler, screenPoint)) return hit;
    }
    if (!handler) return nullptr;
    const Image* image = object.Find<Image>();
    // An enabled image passes its hits to the handler above it: a press on an icon inside a button
    // reaches the button, even where the icon sticks out. Without a handler of its own or an
    // image, an object takes no press.
    const bool takesPresses = handler == &object || (image && image->IsEnabled());
    return takesPresses && Covers(object, screenPoint) ? handler : nullptr;
}

}  // namespace

SceneObject* PointerTargetAt(Vector2 screenPoint) {
    const std::vector<Canvas*> canvases = ScreenCanvases();
    // Goes from the last canvas to the first, and lays each out before testing it, since hits
    // depend on current poses.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        SceneObject& root = (*canvas)->Object();
        LayOut(root);
        if (SceneObject* hit = Hit(root, nullptr, screenPoint)) return hit;
    }
    return nullptr;
}

void PointerDispatcher::Dispatch(bool gameIsRunning) {
    if (!gameIsRunning) return _presses.clear();
    for (const Touch& touch : Service<InputState>().Touches()) {
        if (touch.phase == TouchPhase::Began) Begin(touch);
        // Not an else: a touch may begin and end within one frame, and then gets both notices in
        // order.
        if (touch.IsOver()) End(touch);
    }
}

bool PointerDispatcher::IsPressed(const SceneObject& object) const {
    return std::any_of(_presses.begin(), _presses.end(),
                       [&](const Press& press) { return press.target.Get() == &object; });
}

void PointerDispatcher::Begin(const Touch& touch) {
    SceneObject* target = PointerTargetAt(touch.position);
    if (!target) return;
    // Recorded before the notice, so IsPressed is already true inside OnPointerDown.
    _presses.push_back({touch.finger, target});
    Notify(*target, &PointerHandler::OnPointerDown, touch.position);
}

void PointerDispatcher::End(const Touch& touch) {
    const auto press =
        std::find_if(_presses.begin(), _presses.end(), [&](const Press& each) { return each.finger == touch.finger; });
    if (press == _presses.end()) return;
    const SceneObject* target = press->target.Get();
    // Removed before any notice, so the object no longer counts as pressed by this finger in
    // OnPointerUp. A cancelled touch ends here without a notice.
    _presses.erase(press);
    if (!target || touch.phase == TouchPhase::Canceled) return;

    // Decided before OnPointerUp, whose handlers may move or hide the target. A finger that slid
    // off gives an up but no click.
    const bool clicked = PointerTargetAt(touch.position) == target;
    Notify(*target, &PointerHandler::OnPointerUp, touch.position);
    if (clicked) Notify(*target, &PointerHandler::OnPointerClick, touch.position);
}

}  // namespace Engine
