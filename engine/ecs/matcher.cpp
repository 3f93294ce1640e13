/*
 * Tests entities against three sorted clauses of component indices: all of the first, none of the
 * second and, unless it is empty, at least one of the third. Combining reduces single-component
 * matchers to their index and inserts it into a clause, where the order kept lets equal sets
 * compare equal.
 */
#include "engine/ecs/matcher.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/ecs/entity.h"

namespace Engine {

void AnyMatcher::Clause::Insert(int component) {
    if (std::find(begin(), end(), component) != end()) return;
    if (_count == kCapacity) throw EntityError(fmt::format("A matcher's clause takes at most {} parts", kCapacity));
    std::size_t place = _count++;
    // Larger indices shift up by one: 3 put into {2, 5} moves 5 to place 2 and lands in place 1.
    for (; place > 0 && _components[place - 1] > component; --place) _components[place] = _components[place - 1];
    _components[place] = static_cast<std::uint16_t>(component);
}

AnyMatcher::AnyMatcher(int component) {
    _allOf.Insert(component);
}

bool AnyMatcher::Matches(const Entity& entity) const {
    for (const int component : _allOf) {
        if (!entity.HasComponent(component)) return false;
    }
    for (const int component : _noneOf) {
        if (entity.HasComponent(component)) return false;
    }
    for (const int component : _anyOf) {
        if (entity.HasComponent(component)) return true;
    }
    // Reached without a hit: a match if the clause asks for nothing, a failure if it names
    // components.
    return _anyOf.empty();
}

std::string AnyMatcher::ToString(std::span<const ComponentType> types) const {
    std::vector<std::string> texts;
    const auto describe = [&](std::string_view title, const Clause& clause) {
        std::vector<std::string_view> names;
        for (const int component : clause) names.push_back(types[component].name);
        if (!names.empty()) texts.push_back(fmt::format("{}({})", title, fmt::join(names, ", ")));
    };
    describe("AllOf", _allOf);
    describe("AnyOf", _anyOf);
    describe("NoneOf", _noneOf);
    return fmt::format("{}", fmt::join(texts, "."));
}

void AnyMatcher::Combine(Clause& clause, std::initializer_list<AnyMatcher> parts) {
    for (const AnyMatcher& part : parts) {
        if (part._allOf.size() + part._anyOf.size() != 1 || !part._noneOf.empty()) {
            throw EntityError("Only matchers of exactly one component can be combined");
        }
        // AllOf and AnyOf of one component mean the same, so either may hold it.
        clause.Insert(part._allOf.empty() ? *part._anyOf.begin() : *part._allOf.begin());
    }
}

}  // namespace Engine
