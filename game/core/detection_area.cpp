#include "game/core/detection_area.h"

#include "engine/content/fields.h"

const RegisterBehaviour<DetectionArea> kDetectionArea("DetectionArea");

void DetectionArea::Describe(Fields& fields) {
    fields.Add("size", size).Required().AtLeast(0);
}
