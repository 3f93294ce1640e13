#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/ui/text/rich_text.h"

namespace Engine {

struct PlacedCharacter {
    StyledCharacter character;
    float x = 0;  ///< From the start of its line.
    int line = 0;
};

/// A text broken into lines, in the units of the advances it was made with. Blanks take room but are not listed.
struct TextLayout {
    std::vector<PlacedCharacter> characters;
    std::vector<float> lineWidths;  ///< Never empty; without the blanks that end a line.

    float Width() const;
    int LineCount() const { return static_cast<int>(lineWidths.size()); }
};

/// How far the pen moves for `code` when `next` follows it; `next` is 0 at the end of the text.
using AdvanceFunction = std::function<float(char32_t code, char32_t next)>;

/// What becomes of a word that is wider than a whole line.
enum class LongWords { Break, Overflow };

/// Starts a new line at every line feed, and before a word that would pass `maxWidth`.
TextLayout LayOutText(std::span<const StyledCharacter> text, float maxWidth, LongWords longWords,
                      const AdvanceFunction& advance);

}  // namespace Engine
