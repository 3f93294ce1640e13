#pragma once

#include <optional>

#include "engine/math/rect.h"
#include "engine/scene/behaviour.h"

namespace Engine {

/// Gives an interface object a rectangle, pinned to its parent's rectangle by two anchors.
///
/// Anchors and the pivot are shares of a rectangle, from (0, 0) at the bottom left to (1, 1). The object stands on the
/// pivot, so moving the object moves the rectangle. An object without this behaviour shares its parent's rectangle.
class RectTransform final : public Behaviour {
public:
    void Describe(Fields& fields) override;
    void Awake() override { FollowParent(); }

    /// The way from the anchors to the pivot.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    /// How much larger the rectangle is than the space between its anchors: its size, when they are one point.
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchors(Vector2 min, Vector2 max);

    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);

    /// The rectangle in the object's own space, where the pivot is the origin.
    Rect LocalRect() const;

    /// Where the pivot is on a screen canvas, in pixels.
    Vector2 ScreenPosition() const;
    /// A pixel of the screen in the object's own space; nothing while the object is scaled to zero.
    std::optional<Vector2> ScreenPointToLocal(Vector2 screenPoint) const;

    /// Moves the object after its anchors, if the parent's rectangle has changed. `LayOut` does this for a whole tree.
    void FollowParent();

private:
    Vector2 OwnOffset() const;
    Vector2 AnchorPoint() const;
    void Place(Vector2 anchoredPosition);

    /// Content's short way to give both anchors; empty once loaded.
    std::optional<Vector2> _anchor;
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta;
    Vector2 _anchoredPosition;
    /// The local position last written. If the object stands elsewhere, someone has moved it since.
    std::optional<Vector2> _placedAt;
};

}  // namespace Engine
