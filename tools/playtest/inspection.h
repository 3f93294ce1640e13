#pragma once

#include <nlohmann/json_fwd.hpp>
#include <span>

#include "game/core/prelude.h"

/// Looking into a running game, and changing it, by the names of contexts and components.
namespace Playtest {

/// The entities that hold all the named components, in group order, with their positions and components.
nlohmann::ordered_json DescribeEntities(std::string_view context, std::span<const std::string> components);

/// Replaces a component of the entity with that creation index, or of a new one. Returns the creation index.
int SetComponent(std::string_view context, std::optional<int> id, std::string_view component,
                 const nlohmann::ordered_json& value);

bool AnyGameEntityHas(std::string_view component);

int EntityCount();

/// Covers the plain component values and the transforms of every entity, so that two runs can be compared.
std::string StateHash();

}  // namespace Playtest
