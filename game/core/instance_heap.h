#pragma once

#include <string_view>

#include "engine/scene/scene_object.h"
#include "game/core/engine_names.h"

/// Marks the one object under which everything that is spawned is placed.
class InstanceHeap final : public Behaviour {
public:
    static SceneObject* Parent();
    /// The container of that name under the root, made on first use.
    static SceneObject* ParentInside(std::string_view name);
};
