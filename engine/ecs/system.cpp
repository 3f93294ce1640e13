/*
 * Runs a tree of systems pass by pass, with one list of children for each pass, so that those
 * without work in it are not called. Adding a child takes ownership and enters it into the lists
 * of its passes; where it executes and has a collector, that collector is given a flag, and the
 * execute pass skips the child while the flag is zero.
 */
#include "engine/ecs/system.h"

#include <cstddef>

#include "engine/ecs/collector.h"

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
    for (std::size_t i = 0; i < _executing.size(); ++i) {
        const int collected = _executingCollected[i];
        // The flag is read at the child's turn, so what an earlier child collects for it counts in
        // the same pass.
        if (collected < 0 || _collected[collected] != 0) _executing[i]->Execute();
    }
}

void Systems::Cleanup() {
    for (System* child : _cleaning) child->Cleanup();
}

void Systems::TearDown() {
    for (System* child : _tearingDown) child->TearDown();
}

Systems& Systems::Adopt(System* child, Detail::Passes passes, Collector* collector) {
    _children.emplace_back(child);
    if (passes.initialize) _initializing.push_back(child);
    if (passes.execute) {
        _executing.push_back(child);
        _executingCollected.push_back(collector != nullptr ? static_cast<int>(_collectors.size()) : -1);
    }
    if (passes.execute && collector != nullptr) {
        _collectors.push_back(collector);
        _collected.push_back(0);
        // The flags may have moved.
        for (std::size_t i = 0; i < _collectors.size(); ++i) _collectors[i]->TellInto(_collected[i]);
    }
    if (passes.cleanup) _cleaning.push_back(child);
    if (passes.tearDown) _tearingDown.push_back(child);
    return *this;
}

}  // namespace Engine
