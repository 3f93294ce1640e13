#include "engine/ui/sprite.h"

namespace Engine {

void Sprite::Describe(Fields& fields) {
    fields.Add("shape", shape);
    fields.Add("yaw", yaw);
    fields.Add("pitch", pitch).Between(-90, 90);
    fields.Add("tint", tint);
}

}  // namespace Engine
