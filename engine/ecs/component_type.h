#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>

namespace Engine {

struct ValueType;

/// A misuse of entities, groups or matchers.
class EntityError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The most components that one context can have; an entity carries one bit for each.
inline constexpr int kMaxComponents = 1024;

struct ComponentField {
    std::string_view name;
    std::size_t offset;
    const ValueType* type;
};

enum class ComponentKind { Flag, Data, Listener };

/// One row of a context's registry: all that code which starts from a name knows of a component.
struct ComponentType {
    std::string_view name;      ///< "HashCode"
    std::string_view fullName;  ///< "Core.Common.HashCodeComponent"; saved data is keyed by it.
    ComponentKind kind;
    bool isSavable;
    std::size_t size;
    std::span<const ComponentField> fields;
};

}  // namespace Engine
