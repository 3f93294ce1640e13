/*
 * Converts components to and from JSON by walking the fields of their type and calling the
 * conversion of each field's value type. Write goes over the JSON twice: Check runs WriteFields
 * without a target, and only then are values stored, so JSON of the wrong kind is refused before
 * the entity is touched.
 */
#include "engine/ecs/component_json.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "engine/ecs/context_storage.h"
#include "engine/ecs/json_values.h"
#include "engine/ecs/value_type.h"

namespace Engine {
namespace {

using JsonValues::Json;

Json ReadField(const ComponentField& field, const void* component) {
    if (field.type->toJson == nullptr) return nullptr;
    return field.type->toJson(static_cast<const std::byte*>(component) + field.offset);
}

/// With no `component` it only checks.
void WriteFields(const ComponentType& type, const Json& json, void* component) {
    const bool isObject = type.fields.size() > 1;
    if (isObject) JsonValues::Expect(json.is_object(), "an object", json);
    for (const ComponentField& field : type.fields) {
        if (field.type->fromJson == nullptr) throw std::invalid_argument("its value has no JSON form");
        void* value = component != nullptr ? static_cast<std::byte*>(component) + field.offset : nullptr;
        // A member left out is passed on as null and not skipped, so a write sets the whole
        // component rather than merging into it.
        field.type->fromJson(isObject ? json.value(std::string(field.name), Json()) : json, value);
    }
}

}  // namespace

Json ComponentJson::Read(const Entity& entity, int component) {
    const ComponentType& type = entity.context().componentTypes()[component];
    if (type.kind == ComponentKind::Flag) return entity.HasComponent(component);
    const void* value = entity.ValueOf(component, type.size);
    if (type.fields.size() == 1) return ReadField(type.fields.front(), value);
    Json object = Json::object();
    for (const ComponentField& field : type.fields) object[std::string(field.name)] = ReadField(field, value);
    return object;
}

void ComponentJson::Write(Entity& entity, int component, const Json& json) {
    const ComponentType& type = entity.context().componentTypes()[component];
    Check(type, json);
    // Null does not equal true, so it clears the flag just as false does.
    if (type.kind == ComponentKind::Flag) return entity.WriteFlag(component, json == true);
    if (!entity.context()._components[component].index) return WriteFields(type, json, entity.PlaceReplaced(component));
    // An indexed component is changed through ReplaceKey, which takes the new key, and not written
    // in place. The key is read into a local int, so such a component must consist of a single int
    // field.
    int key = 0;
    WriteFields(type, json, &key);
    entity.ReplaceKey(component, key);
}

void ComponentJson::Check(const ComponentType& type, const Json& json) {
    try {
        if (type.kind == ComponentKind::Flag)
            JsonValues::Expect(json.is_boolean() || json.is_null(), "true or false", json);
        WriteFields(type, json, nullptr);
    } catch (const std::invalid_argument& error) {
        // Puts the component's name before the reason, as in "Cannot set HashCode: its value has
        // no JSON form".
        throw std::invalid_argument(fmt::format("Cannot set {}: {}", type.name, error.what()));
    }
}

}  // namespace Engine
