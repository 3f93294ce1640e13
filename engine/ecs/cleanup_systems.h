#pragma once

#include "engine/ecs/context.h"
#include "engine/ecs/system.h"

namespace Engine {

/// Takes a one-frame component from every entity that has it.
class RemoveComponentSystem : public CleanupSystem {
public:
    RemoveComponentSystem(Context& context, int component);
    void Cleanup() final;

private:
    AnyGroup& _holders;
    int _component;
};

/// Destroys every entity that has a one-frame component.
class DestroyHoldersSystem : public CleanupSystem {
public:
    DestroyHoldersSystem(Context& context, int component);
    void Cleanup() final;

private:
    AnyGroup& _holders;
};

}  // namespace Engine
