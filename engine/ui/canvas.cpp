/*
 * Keeps a roster of canvases, lists the active ones by sorting order and fits those on screen to
 * its size. Canvases join the roster in Awake and leave it in OnDestroy. FollowScreenSize notices
 * a new screen size only when it is called, and then lays the screen canvases out again.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <utility>

#include "engine/app/screen.h"
#include "engine/app/service.h"
#include "engine/content/fields.h"
#include "engine/scene/roster.h"
#include "engine/ui/layout.h"

namespace Engine {
namespace {

const RegisterBehaviour<Canvas> kCanvas("Canvas");
const RegisterBehaviour<CanvasGroup> kCanvasGroup("CanvasGroup");

// The size at the last call of FollowScreenSize, kept as a service.
struct FittedScreen {
    Vector2 size;
};

std::vector<Canvas*> ActiveCanvases(bool onScreen) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Service<Roster<Canvas>>().Members()) {
        if (canvas->IsActiveAndEnabled() && canvas->IsOnScreen() == onScreen) canvases.push_back(canvas);
    }
    // Stable, so canvases of equal order stay in roster order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

}  // namespace

void Canvas::Describe(Fields& fields) {
    fields.Add("mode", _mode);
    fields.Add("sortingOrder", sortingOrder);
    fields.Add("alwaysOnTop", alwaysOnTop);
}

void Canvas::Awake() {
    Service<Roster<Canvas>>().Add(*this);
    // All of it now, so that a script which wakes before the rectangles below finds them in place.
    LayOut(Object());
}

void Canvas::OnDestroy() {
    Service<Roster<Canvas>>().Remove(*this);
}

float Canvas::ScaleFactor() const {
    if (!IsOnScreen()) return 1;
    const Vector2 pixels = Service<Screen>().Size();
    // The smaller ratio lets the whole reference area fit: a screen 2 times as wide and 1.5 times
    // as high gives 1.5.
    return std::min(pixels.x / kReferenceResolution.x, pixels.y / kReferenceResolution.y);
}

Rect Canvas::ScreenArea() const {
    // In canvas units; in the example above, a third wider than the reference and just as high.
    return Rect::Around({}, Service<Screen>().Size() / ScaleFactor());
}

void Canvas::FitScreen() {
    if (!IsOnScreen()) return;
    const Vector2 middle = Service<Screen>().Size() / 2;
    // Cancels the parent's pose, so that the canvas ends up in the middle of the screen, unrotated
    // and at the scale factor.
    const Pose frame = Object().Parent() ? Object().Parent()->WorldPose() : Pose{};
    const Pose local{frame.InverseTransformPoint({middle.x, middle.y, 0}), frame.rotation.Inverse(),
                     frame.Unscale(Vector3::One() * ScaleFactor())};
    if (local != Object().LocalPose()) Object().SetLocalPose(local);
}

void CanvasGroup::Describe(Fields& fields) {
    fields.Add("alpha", _alpha).Between(0, 1);
}

float GroupAlphaOf(const SceneObject& object) {
    const auto* group = object.Find<CanvasGroup>();
    // A missing or disabled group leaves the alpha at 1.
    return group && group->IsEnabled() ? group->Alpha() : 1;
}

std::vector<Canvas*> ScreenCanvases() {
    return ActiveCanvases(true);
}

std::vector<Canvas*> WorldCanvases() {
    return ActiveCanvases(false);
}

void FollowScreenSize() {
    const Vector2 size = Service<Screen>().Size();
    // Stores the new size and compares the old one in a single step.
    if (std::exchange(Service<FittedScreen>().size, size) == size) return;
    for (const Canvas* canvas : Service<Roster<Canvas>>().Members()) {
        if (canvas->IsOnScreen()) LayOut(canvas->Object());
    }
}

}  // namespace Engine
