#include "engine/app/world_layer.h"

namespace Engine {

// A desktop's window is a single picture, over which the world is stretched by the renderer itself.
bool WorldLayer::Exists() {
    return false;
}

WorldLayer::WorldLayer() = default;

WorldLayer::~WorldLayer() = default;

void WorldLayer::Use(Screen /*size*/) {}

void WorldLayer::UseInterface() const {}

bool WorldLayer::IsLost() const {
    return false;
}

bool WorldLayer::IsInterfaceLost() const {
    return false;
}

int WorldLayer::Losses() const {
    return 0;
}

int WorldLayer::InterfaceLosses() const {
    return 0;
}

}  // namespace Engine
