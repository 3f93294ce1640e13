#pragma once

#include <nlohmann/json.hpp>

#include "engine/ecs/context.h"
#include "engine/ecs/entity.h"

namespace Engine {

/// Components as JSON, for saved data and tools. A flag is true or false, a component of one field is that field, one
/// of several is an object. Vectors are arrays, and a value without a JSON form (a reference, a curve) is null.
class ComponentJson {
public:
    /// Throws `EntityError` for an absent data component.
    static nlohmann::ordered_json Read(const Entity& entity, int component);

    /// Replaces a component, or sets or clears a flag. Null stands for zero, false or the empty text, and a fraction
    /// given for an integer is rounded, a half to the even one. JSON of the wrong kind throws `std::invalid_argument`
    /// and changes nothing.
    static void Write(Entity& entity, int component, const nlohmann::ordered_json& json);

    /// Throws what `Write` would for this JSON, so that several components can be applied all or not at all.
    static void Check(const ComponentType& type, const nlohmann::ordered_json& json);
};

}  // namespace Engine
