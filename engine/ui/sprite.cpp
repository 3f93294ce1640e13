/*
 * Lists a sprite's fields for content, with the pitch bounded at a quarter turn either way.
 */
#include "engine/ui/sprite.h"

#include "engine/render/material.h"
#include "engine/render/model.h"

namespace Engine {

void Sprite::Describe(Fields& fields) {
    fields.Add("shape", shape);
    fields.Add("model", model);
    fields.Add("material", material);
    fields.Add("yaw", yaw);
    fields.Add("pitch", pitch).Between(-90, 90);
    fields.Add("tint", tint);
}

}  // namespace Engine
