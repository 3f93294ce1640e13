/*
 * Describes the colour fields that images and labels share.
 */
#include "engine/ui/graphic.h"

#include "engine/content/fields.h"

namespace Engine {

void Graphic::Describe(Fields& fields) {
    fields.Add("color", color);
    fields.Add("bottomColor", bottomColor);
}

}  // namespace Engine
