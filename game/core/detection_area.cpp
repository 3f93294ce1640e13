/*
 * Registers the zone behaviour, reads its size from content, and finds a view's zone by asking
 * direct children in their order.
 */
#include "game/core/detection_area.h"

#include "engine/content/fields.h"

const RegisterBehaviour<DetectionArea> kDetectionArea("DetectionArea");

void DetectionArea::Describe(Fields& fields) {
    fields.Add("size", size).Required().AtLeast(0);
}

Bounds FirstDetectionBox(const SceneObject& view) {
    for (const SceneObject* child : view.Children()) {
        if (const auto* area = child->Find<DetectionArea>()) return area->Bounds();
    }
    return {};
}
