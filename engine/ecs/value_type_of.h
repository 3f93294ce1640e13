/*
 * Turns a C++ type into a table of captureless lambdas that reach its values through untyped
 * pointers, so that code which does not know the type can build, destroy, reset and convert them.
 * The JSON half rests on `Write` and `Read`, which test the possible forms in the same order at
 * compile time and recurse into list elements and struct members. A type without a form keeps null
 * in both JSON entries, so a caller has to test them first.
 */
#pragma once

// Makes the `ValueType` of a C++ type. Heavy: only the generated registries include it.

#include <concepts>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ecs/json_values.h"
#include "engine/ecs/value_type.h"

namespace Engine {
namespace JsonValues {

/// An enumeration that is stored by name.
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T value, std::string_view text) {
    { ToString(value) } -> std::convertible_to<std::string_view>;
    FromString(text, value);
};

// Declared ahead because `Record` names the writer, whose own members need `Write`, which in turn
// needs `Record`.
struct MemberWriter;
struct MemberReader;

/// A struct that lists its members with `VisitMembers`.
template <class T>
concept Record = requires(T record, MemberWriter& writer) {
    record.VisitMembers(writer);
};

template <class T>
inline constexpr bool kIsList = false;
template <class T>
inline constexpr bool kIsList<std::vector<T>> = true;

// A list is judged by its elements, at any depth of nesting. A record counts without a look at its
// members.
template <class T>
constexpr bool HasForm() {
    if constexpr (kIsList<T>) {
        return HasForm<typename T::value_type>();
    } else {
        return std::is_enum_v<T> || Record<T> || requires(const Json& json, T& value) {
            ReadBasic(json, value);
        };
    }
}

template <class T>
Json Write(const T& value);
template <class T>
T Read(const Json& json);

struct MemberWriter {
    Json object = Json::object();

    // For a `Vector3` this beats the template below, so a direct member gets axis names while one
    // inside a list goes through `Write`.
    void operator()(const char* name, const Vector3& member) { object[name] = WriteWithAxisNames(member); }
    void operator()(const char* name, const auto& member) { object[name] = Write(member); }
};

struct MemberReader {
    const Json& object;

    template <class T>
    void operator()(const char* name, T& member) {
        // A missing name keeps the default that the record gave the member, but null for a basic
        // type gives `T{}`: with `int count = 3`, no entry leaves 3 and null makes it 0.
        if (const auto found = object.find(name); found != object.end()) member = Read<T>(*found);
    }
};

template <class T>
Json Write(const T& value) {
    if constexpr (kIsList<T>) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(Write(element));
        return array;
    } else if constexpr (Record<T>) {
        MemberWriter writer;
        // Visits a copy, since `value` is const and `Record` asks for `VisitMembers` on a mutable
        // object only.
        T(value).VisitMembers(writer);
        return std::move(writer.object);
    } else if constexpr (NamedEnum<T>) {
        return std::string(ToString(value));
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(value);
    } else {
        return WriteBasic(value);
    }
}

template <class T>
T Read(const Json& json) {
    T value{};
    if constexpr (kIsList<T>) {
        Expect(json.is_array(), "an array", json);
        for (const Json& element : json) value.push_back(Read<typename T::value_type>(element));
    } else if constexpr (Record<T>) {
        Expect(json.is_object(), "an object", json);
        MemberReader reader{json};
        value.VisitMembers(reader);
    } else if constexpr (NamedEnum<T>) {
        FromString(Read<std::string>(json), value);
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(Read<int>(json));
    } else if (!json.is_null()) {
        ReadBasic(json, value);
    }
    return value;
}

}  // namespace JsonValues

template <class T>
constexpr ValueType MakeValueType() {
    static_assert(alignof(T) <= alignof(std::max_align_t), "Component pages are not aligned for this type");
    ValueType type = {};
    type.isPlain = std::is_trivially_destructible_v<T>;
    type.construct = [](void* value) { ::new (value) T{}; };
    type.destroy = [](void* value) { static_cast<T*>(value)->~T(); };
    type.reset = [](void* value) {
        if constexpr (requires(T & list) { list.clear(); }) {
            static_cast<T*>(value)->clear();
        } else {
            *static_cast<T*>(value) = T{};
        }
    };
    if constexpr (JsonValues::HasForm<T>()) {
        type.toJson = [](const void* value) { return JsonValues::Write(*static_cast<const T*>(value)); };
        type.fromJson = [](const nlohmann::ordered_json& json, void* value) {
            // Read into a local first, so that a throw halfway leaves the old value whole.
            T parsed = JsonValues::Read<T>(json);
            if (value != nullptr) *static_cast<T*>(value) = std::move(parsed);
        };
    }
    return type;
}

// Inline, so all translation units share one table per type and its address can stand for it.
template <class T>
inline constexpr ValueType kValueTypeOf = MakeValueType<T>();

}  // namespace Engine
