#include "engine/app/world_layer.h"

namespace Engine::WorldLayer {

// A desktop's window is a single picture, over which the world is stretched by the renderer itself.
bool Exists() {
    return false;
}

bool Open() {
    return false;
}

void Close() {}

void Use(Screen /*size*/) {}

void UseInterface() {}

}  // namespace Engine::WorldLayer
