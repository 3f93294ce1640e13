#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "engine/ecs/component_type.h"

namespace Engine {

class Entity;

/// A description of entities by the components that they have and lack. A small value that owns no memory; two that
/// name the same components, in whatever order, are equal.
class AnyMatcher {
public:
    /// Component indices, ascending and without repeats.
    class Clause {
    public:
        static constexpr std::size_t kCapacity = 15;

        const std::uint16_t* begin() const { return _components.data(); }
        const std::uint16_t* end() const { return _components.data() + _count; }
        std::size_t size() const { return _count; }
        bool empty() const { return _count == 0; }
        void Insert(int component);

        bool operator==(const Clause&) const = default;

    private:
        std::uint16_t _count = 0;
        std::array<std::uint16_t, kCapacity> _components = {};
    };

    AnyMatcher() = default;
    explicit AnyMatcher(int component);

    bool Matches(const Entity& entity) const;
    const Clause& allOf() const { return _allOf; }
    const Clause& anyOf() const { return _anyOf; }
    const Clause& noneOf() const { return _noneOf; }
    /// Whether it asks for one component and nothing else, so that the entities that have it are those that match.
    bool IsSingle() const { return _allOf.size() == 1 && _anyOf.empty() && _noneOf.empty(); }
    /// "AllOf(Alive, Unit).NoneOf(Player)".
    std::string ToString(std::span<const ComponentType> types) const;

    bool operator==(const AnyMatcher&) const = default;

protected:
    /// Throws unless every part stands for exactly one component.
    static void Combine(Clause& clause, std::initializer_list<AnyMatcher> parts);

    Clause _allOf;
    Clause _anyOf;
    Clause _noneOf;
};

/// A matcher of one context's entities: `GameMatcher::AllOf(GameMatcher::Unit()).NoneOf(GameMatcher::Player())`.
/// The parts of a clause are single-component matchers or component indices.
template <class E>
class Matcher : public AnyMatcher {
public:
    Matcher() = default;
    explicit Matcher(int component) : AnyMatcher(component) {}

    Matcher AllOf(const auto&... parts) const { return With(&Matcher::_allOf, {Matcher(parts)...}); }
    Matcher AnyOf(const auto&... parts) const { return With(&Matcher::_anyOf, {Matcher(parts)...}); }
    Matcher NoneOf(const auto&... parts) const { return With(&Matcher::_noneOf, {Matcher(parts)...}); }

private:
    Matcher With(Clause AnyMatcher::*clause, std::initializer_list<AnyMatcher> parts) const {
        Matcher result = *this;
        Combine(result.*clause, parts);
        return result;
    }
};

}  // namespace Engine
