#pragma once

#include <string_view>

/// The keys of the store that hold something other than an entity's saved components.
namespace StoreKeys {

/// A store without it is not ours, and is emptied.
inline constexpr std::string_view kVersion = "version";
/// Whole seconds for which the level had been played when the game was quit.
inline constexpr std::string_view kLastTimeGameClosed = "last_time_game_closed";
/// The size last given to the developer console, as it was typed.
inline constexpr std::string_view kConsoleSize = "vorkelconsole.size";

}  // namespace StoreKeys
