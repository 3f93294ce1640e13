#include "engine/ecs/system.h"

namespace Engine {

System::~System() = default;
void System::Initialize() {}
void System::Execute() {}
void System::Cleanup() {}
void System::TearDown() {}

Systems::Systems() = default;
Systems::~Systems() = default;

void Systems::Initialize() {
    for (System* child : _initializing) child->Initialize();
}

void Systems::Execute() {
    for (System* child : _executing) child->Execute();
}

void Systems::Cleanup() {
    for (System* child : _cleaning) child->Cleanup();
}

void Systems::TearDown() {
    for (System* child : _tearingDown) child->TearDown();
}

Systems& Systems::Adopt(System* child, Detail::Passes passes) {
    _children.emplace_back(child);
    if (passes.initialize) _initializing.push_back(child);
    if (passes.execute) _executing.push_back(child);
    if (passes.cleanup) _cleaning.push_back(child);
    if (passes.tearDown) _tearingDown.push_back(child);
    return *this;
}

}  // namespace Engine
