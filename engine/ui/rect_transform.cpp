/*
 * Turns anchors, pivot and offset into an object's local position, and works out its rectangle on
 * request. `Place` writes that position and remembers it; `OwnOffset` compares it with where the
 * object stands now, so a move made from outside becomes part of the offset. Queries that depend
 * on layout first refresh the parent's grid or lay out the canvas.
 */
#include "engine/ui/rect_transform.h"

#include <utility>

#include "engine/content/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/layout.h"

namespace Engine {
namespace {

const RegisterBehaviour<RectTransform> kRectTransform("RectTransform");

Vector2 Flat(Vector3 point) {
    return {point.x, point.y};
}

/// A canvas is placed like any other object of the scene, or by the window.
bool HangsOnAnchors(const SceneObject& object) {
    return object.Parent() != nullptr && object.Find<Canvas>() == nullptr;
}

void RefreshGridAround(const SceneObject& object) {
    if (GridLayout* grid = object.Parent() ? object.Parent()->Find<GridLayout>() : nullptr) grid->Refresh();
}

/// Lays out the whole canvas that `object` is on.
void LayOutAround(SceneObject& object) {
    const Canvas* canvas = object.FindInParents<Canvas>();
    LayOut(canvas ? canvas->Object() : object);
}

}  // namespace

void RectTransform::Describe(Fields& fields) {
    fields.Add("anchor", _anchor);
    fields.Add("anchorMin", _anchorMin);
    fields.Add("anchorMax", _anchorMax);
    fields.Add("pivot", _pivot);
    fields.Add("size", _sizeDelta);
    fields.Add("position", _anchoredPosition);
    fields.Check([this] {
        // The short form wins over `anchorMin` and `anchorMax` where content gives both.
        if (_anchor) _anchorMin = _anchorMax = *std::exchange(_anchor, std::nullopt);
        // The object's own position counts too, so that a row of placed objects works.
        _anchoredPosition += Flat(Object().LocalPosition());
        const bool ordered = _anchorMin.x <= _anchorMax.x && _anchorMin.y <= _anchorMax.y;
        return ordered ? "" : "anchorMin lies beyond anchorMax";
    });
}

Vector2 RectTransform::AnchoredPosition() const {
    RefreshGridAround(Object());
    return OwnOffset();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    RefreshGridAround(Object());
    // Neither size nor anchors change here, so no `LayOut` is needed, unlike in the setters below.
    Place(position);
}

void RectTransform::SetSizeDelta(Vector2 size) {
    _sizeDelta = size;
    LayOut(Object());
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    LayOut(Object());
}

void RectTransform::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    LayOut(Object());
}

Rect RectTransform::LocalRect() const {
    const Canvas* canvas = Object().Find<Canvas>();
    if (canvas && canvas->IsOnScreen()) return canvas->ScreenArea();

    // Must come before `_sizeDelta` is read, so that a size set by the grid counts.
    RefreshGridAround(Object());
    Vector2 size = _sizeDelta;
    if (_anchorMin != _anchorMax && HangsOnAnchors(Object())) {
        // Anchors (0, 0) and (1, 0) in a parent of 400 by 300, with a size of (-20, 50), give 380
        // by 50.
        size += Scale(_anchorMax - _anchorMin, LocalRectOf(*Object().Parent()).Size());
    }
    return Rect::At(-Scale(_pivot, size), size);
}

Vector2 RectTransform::ScreenPosition() const {
    LayOutAround(Object());
    return Flat(Object().Position());
}

std::optional<Vector2> RectTransform::ScreenPointToLocal(Vector2 screenPoint) const {
    LayOutAround(Object());
    return ToLocalPlane(Object().WorldPose(), screenPoint);
}

void RectTransform::FollowParent() {
    if (HangsOnAnchors(Object())) Place(OwnOffset());
}

Vector2 RectTransform::OwnOffset() const {
    const Vector2 standsAt = Flat(Object().LocalPosition());
    // Placed at (100, 50) with offset (10, 0) and since moved to (130, 50), the object has offset
    // (40, 0). Before the first placing, the offset stands as loaded, since `Describe` has already
    // added the local position.
    return !_placedAt || standsAt == *_placedAt ? _anchoredPosition : _anchoredPosition + (standsAt - *_placedAt);
}

Vector2 RectTransform::AnchorPoint() const {
    if (!HangsOnAnchors(Object())) return {};
    // The pivot's share of the space between the anchors: from 0.2 to 0.6 with pivot 0.5, it is
    // 0.4 of the parent's width.
    return LocalRectOf(*Object().Parent()).PointAt(_anchorMin + Scale(_anchorMax - _anchorMin, _pivot));
}

void RectTransform::Place(Vector2 anchoredPosition) {
    const Vector2 point = AnchorPoint() + anchoredPosition;
    _anchoredPosition = anchoredPosition;
    // Recorded even if the object already stands there; a stale value would make `OwnOffset` count
    // the difference twice.
    _placedAt = point;
    const Vector3 present = Object().LocalPosition();
    if (Flat(present) != point) Object().SetLocalPosition({point.x, point.y, present.z});
}

}  // namespace Engine
