#include "tools/codegen/registry.h"

#include <algorithm>
#include <map>

#include "engine/ecs/component_type.h"
#include "tools/codegen/text.h"

namespace Codegen {
namespace {

void AddEvent(Registry& registry, const Component& component, bool isAny) {
    // Each context of a shared component has listeners of its own.
    const std::string context = component.contexts.size() > 1 ? registry.context : "";
    const Event event = {&component, isAny, context + (isAny ? "Any" : "") + component.name};
    registry.events.push_back(event);
    registry.entries.push_back({event.ListenerName(), event.ListenerName() + "Component", nullptr, component.location});
}

/// Remembers where each name was first used, to refuse a second use.
class Names {
public:
    void Claim(const std::string& name, const Location& location) {
        const auto [first, isNew] = _firstUses.emplace(Lower(name), location);
        if (isNew) return;
        throw DeclarationError(
            location, fmt::format("{} is already declared at {}:{}", name, first->second.file, first->second.line));
    }

private:
    std::map<std::string, Location> _firstUses;
};

void CheckEntries(const Registry& registry) {
    Names names;
    for (const Entry& entry : registry.entries) names.Claim(entry.name, entry.location);
    if (registry.entries.size() <= Engine::kMaxComponents) return;
    throw DeclarationError(registry.entries.back().location,
                           fmt::format("context {} has more than {} components; raise Engine::kMaxComponents",
                                       registry.context, Engine::kMaxComponents));
}

void OrderCleanups(Registry& registry, const std::vector<CleanupEntry>& order) {
    const auto isListed = [&](const Component* component) {
        return std::find(registry.cleanups.begin(), registry.cleanups.end(), component) != registry.cleanups.end();
    };
    for (const CleanupEntry& listed : order) {
        if (listed.context != registry.context) continue;
        const auto entry = std::find_if(registry.entries.begin(), registry.entries.end(),
                                        [&](const Entry& each) { return each.name == listed.component; });
        const Component* component = entry != registry.entries.end() ? entry->component : nullptr;
        if (component == nullptr || component->cleanup == Cleanup::None) {
            throw DeclarationError(listed.location, fmt::format("{} is not declared with a cleanup", listed.component));
        }
        if (isListed(component)) {
            throw DeclarationError(listed.location, fmt::format("{} is twice in the cleanup order", listed.component));
        }
        registry.cleanups.push_back(component);
    }
    for (const Entry& entry : registry.entries) {
        if (entry.component == nullptr || entry.component->cleanup == Cleanup::None) continue;
        if (isListed(entry.component)) continue;
        throw DeclarationError(entry.location,
                               fmt::format("{} is missing from the cleanup order of {}", entry.name, registry.context));
    }
}

Registry BuildRegistry(const Declarations& declarations, const std::string& context) {
    Registry registry;
    registry.context = context;
    for (const Component& component : declarations.components) {
        if (std::find(component.contexts.begin(), component.contexts.end(), context) == component.contexts.end())
            continue;
        registry.entries.push_back({component.name, component.FullName(), &component, component.location});
        if (component.hasAnyEvent) AddEvent(registry, component, true);
        if (component.hasSelfEvent) AddEvent(registry, component, false);
    }
    CheckEntries(registry);
    std::sort(registry.entries.begin(), registry.entries.end(),
              [](const Entry& a, const Entry& b) { return Lower(a.fullName) < Lower(b.fullName); });
    std::stable_sort(registry.events.begin(), registry.events.end(), [](const Event& a, const Event& b) {
        return Lower(a.component->name) < Lower(b.component->name);
    });
    OrderCleanups(registry, declarations.cleanupOrder);
    return registry;
}

}  // namespace

std::vector<Registry> BuildRegistries(const Declarations& declarations) {
    std::vector<Registry> registries;
    for (const std::string& context : declarations.contexts) registries.push_back(BuildRegistry(declarations, context));

    // Classes share one C++ scope across all contexts.
    Names classes;
    for (const Component& component : declarations.components) classes.Claim(component.FullName(), component.location);
    for (const Registry& registry : registries) {
        for (const Event& event : registry.events) classes.Claim(event.Interface(), event.component->location);
    }
    return registries;
}

}  // namespace Codegen
