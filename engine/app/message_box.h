#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

/// What a box over the window says. The desktop's boxes break lines only where the text does, so the text comes broken
/// into lines of a length that reads well.
struct MessageBoxText {
    std::string title;
    std::string text;
};

/// Why the game cannot start, in the words that the error stream has.
MessageBoxText RefusedStartBox(std::string_view reason);

/// Why a game that had started cannot go on, in the same words.
MessageBoxText StoppedPlayBox(std::string_view reason);

/// What a quit would lose while the disk refuses to save, for a box that asks whether to quit all the same.
MessageBoxText UnsavedQuitBox(std::string_view lost);

/// Breaks the text at blanks into lines of at most `columns` characters, keeping the breaks that it has. A longer word,
/// such as a folder's path, goes on over as many lines as it takes.
std::string BreakIntoLines(std::string_view text, std::size_t columns);

}  // namespace Engine
