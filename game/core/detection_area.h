#pragma once

#include "engine/math/bounds.h"
#include "engine/scene/scene_object.h"
#include "game/core/engine_names.h"

/// The box of a zone. It follows its object's position, but neither turns nor scales with it.
class DetectionArea final : public Behaviour {
public:
    Vector3 Center() const { return Object().Position(); }
    Vector3 Size() const { return size; }
    Engine::Bounds Bounds() const { return Engine::Bounds::FromSize(Center(), size); }

    void Describe(Fields& fields) override;

private:
    Vector3 size;
};

/// The box of the first direct child with a detection area, or the all-zero box, which nobody is ever inside.
Bounds FirstDetectionBox(const SceneObject& view);
