#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>

#include "engine/ecs/component_type.h"

namespace Engine {

/// How to handle a field whose C++ type is not known: one row for each type that components hold.
struct ValueType {
    /// It owns nothing, so it need not be cleared when its component goes.
    bool isPlain;
    void (*construct)(void* value);
    void (*destroy)(void* value);
    /// Back to the default value.
    void (*reset)(void* value);
    /// Null, like `fromJson`, for a type without a JSON form.
    nlohmann::ordered_json (*toJson)(const void* value);
    /// Throws on JSON of the wrong kind. Given no `value`, it only checks.
    void (*fromJson)(const nlohmann::ordered_json& json, void* value);
};

inline void ResetFields(const ComponentType& type, void* component) {
    for (const ComponentField& field : type.fields)
        field.type->reset(static_cast<std::byte*>(component) + field.offset);
}

}  // namespace Engine
