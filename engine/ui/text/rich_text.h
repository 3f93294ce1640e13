#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace Engine {

/// One character of a text, with the colour of the innermost tag around it.
struct StyledCharacter {
    char32_t code = 0;
    std::optional<Color> color;
};

/// Decodes UTF-8 and takes out the tags `<color=#RRGGBB>`, `<color=#RRGGBBAA>`, `<color=name>` and `</color>`, which
/// nest. `<b>` and `</b>` are dropped, as all our type is bold. Anything else in angle brackets is text, and a broken
/// byte becomes U+FFFD.
std::vector<StyledCharacter> ParseRichText(std::string_view text);

}  // namespace Engine
