/*
 * Answers where interface objects are, both in their own space and on the screen. LayOut brings
 * poses up to date from a root downwards, and the conversions rely on those poses.
 * VisibleScreenRect runs it on the object's canvas before measuring, while callers of ToLocalPlane
 * must see to it themselves.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/app/screen.h"
#include "engine/app/service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

constexpr float kTinyScale = 1e-6f;

bool HasArea(const Pose& pose) {
    return std::abs(pose.scale.x) > kTinyScale && std::abs(pose.scale.y) > kTinyScale;
}

// One group with an alpha of 0 anywhere above hides the object, whatever its own alpha.
bool IsFadedOut(const SceneObject& object) {
    return GroupAlphaOf(object) <= 0 || (object.Parent() && IsFadedOut(*object.Parent()));
}

// Takes all four corners, since a turned rectangle reaches beyond two of them: a square of 100
// turned by 45 degrees is about 141 wide.
Rect PixelBounds(const SceneObject& object) {
    const Rect rect = LocalRectOf(object);
    const auto corner = [&](float x, float y) {
        const Vector2 local = rect.PointAt({x, y});
        return object.TransformPoint({local.x, local.y, 0});
    };
    Vector3 min = corner(0, 0);
    Vector3 max = min;
    for (const Vector3 point : {corner(1, 0), corner(1, 1), corner(0, 1)}) {
        min = Min(min, point);
        max = Max(max, point);
    }
    return Rect::Between({min.x, min.y}, {max.x, max.y});
}

std::optional<Rect> SearchVisible(SceneObject& object, std::string_view name) {
    if (!object.IsActiveSelf()) return std::nullopt;
    // A match that cannot be seen does not end the search, which goes on with its children and
    // then the rest of the tree.
    if (const auto rect = object.Name() == name ? VisibleScreenRect(object) : std::nullopt) return rect;
    for (SceneObject* child : object.Children()) {
        if (const auto rect = SearchVisible(*child, name)) return rect;
    }
    return std::nullopt;
}

}  // namespace

// An object with neither component borrows the rectangle of its nearest ancestor that has one;
// without any, the result is empty.
Rect LocalRectOf(const SceneObject& object) {
    if (const auto* rect = object.Find<RectTransform>()) return rect->LocalRect();
    if (const auto* canvas = object.Find<Canvas>()) return canvas->IsOnScreen() ? canvas->ScreenArea() : Rect{};
    return object.Parent() ? LocalRectOf(*object.Parent()) : Rect{};
}

// Parents come before children, because FollowParent needs the parent's rectangle to be current.
void LayOut(SceneObject& root) {
    if (auto* canvas = root.Find<Canvas>()) canvas->FitScreen();
    if (auto* rect = root.Find<RectTransform>()) rect->FollowParent();
    if (auto* grid = root.Find<GridLayout>()) grid->Refresh();
    for (SceneObject* child : root.Children()) LayOut(*child);
}

std::optional<Vector2> ToLocalPlane(const Pose& pose, Vector2 screenPoint) {
    // The inverse transform divides by the scale, so a pose squeezed flat has no answer.
    if (!HasArea(pose)) return std::nullopt;
    const Vector3 local = pose.InverseTransformPoint({screenPoint.x, screenPoint.y, pose.position.z});
    return Vector2{local.x, local.y};
}

std::optional<Rect> VisibleScreenRect(SceneObject& object) {
    const Canvas* canvas = object.FindInParents<Canvas>();
    if (!canvas || !canvas->IsOnScreen() || !canvas->IsEnabled()) return std::nullopt;
    if (!object.IsActiveInHierarchy() || IsFadedOut(object)) return std::nullopt;

    LayOut(canvas->Object());
    const Rect bounds = PixelBounds(object);
    const Vector2 screen = Service<Screen>().Size();
    const Rect visible = Rect::Between({std::max(bounds.x, 0.0f), std::max(bounds.y, 0.0f)},
                                       {std::min(bounds.Max().x, screen.x), std::min(bounds.Max().y, screen.y)});
    // An object beyond the screen's edge leaves no overlap. One from x -20 to 80 is cut to 0 to
    // 80.
    if (visible.width <= 0 || visible.height <= 0) return std::nullopt;
    return visible;
}

std::optional<Rect> VisibleScreenRect(std::string_view name) {
    for (const Canvas* canvas : ScreenCanvases()) {
        if (const auto rect = SearchVisible(canvas->Object(), name)) return rect;
    }
    return std::nullopt;
}

}  // namespace Engine
