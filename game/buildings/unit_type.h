#pragma once

#include <array>
#include <string_view>

/// Which allies a wait point takes.
enum class UnitType { warrior, Golem };

constexpr auto EnumNames(UnitType) {
    return std::to_array<std::string_view>({"warrior", "Golem"});
}
