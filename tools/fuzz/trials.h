#pragma once

#include <cstdint>
#include <vector>

#include "engine/storage/store_value.h"

/// Each trial runs the game on one spoilt input, and throws if the game takes it badly.
namespace Fuzz {

struct Trial {
    /// Decides the input and everything else.
    std::uint64_t number = 1;
    /// How long the game is played after the start.
    int frames = 1200;
    /// Real saved games, of which one is played.
    std::vector<Engine::StoreValues> saves;
};

/// A spoilt saved text must cost no logged error, and an unreadable one must be kept.
void TrySavedText(const Trial& trial);
/// Spoilt content may log errors. If it stops the start, there must be one, which names a file.
void TryContentFile(const Trial& trial);
/// Spoilt lines are typed into the console, which is then drawn.
void TryConsoleLines(const Trial& trial);
/// A spoilt font stands in for one of the two. If it stops the start, there must be one error, which names the font.
void TryFontFile(const Trial& trial);
/// Content and a saved text of many objects, read at two sizes ten times apart, must take about ten times as long.
void TrySizes(const Trial& trial);

}  // namespace Fuzz
