#pragma once

#include <string>
#include <vector>

#include "tools/codegen/declarations.h"

namespace Codegen {

/// One event of one context, from which a listener interface, a listener component and a system follow.
struct Event {
    const Component* component;
    bool isAny;
    /// "Health", "AnyAliveBotsCount", "GameCombatMode": what the generated names are built from.
    std::string stem;

    std::string ListenerName() const { return stem + "Listener"; }
    std::string Interface() const { return "I" + ListenerName(); }
    std::string Callback() const { return (isAny ? "OnAny" : "On") + component->name; }
};

/// One index of a registry: a declared component, or the listener component of an event.
struct Entry {
    std::string name;
    std::string fullName;
    const Component* component;  ///< Null for a listener component.
    Location location;
};

/// The components of one context in their three orders. It points into the declarations that it was built from.
struct Registry {
    std::string context;
    std::vector<Entry> entries;              ///< By full class name, ignoring case.
    std::vector<Event> events;               ///< By component name, ignoring case.
    std::vector<const Component*> cleanups;  ///< As listed by `cleanup-order`.
};

/// One registry for each context, by name. Throws `DeclarationError` where declarations contradict each other.
std::vector<Registry> BuildRegistries(const Declarations& declarations);

}  // namespace Codegen
