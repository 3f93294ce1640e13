/*
 * Turns tagged UTF-8 into a flat list of characters, each with the colour in force at its place.
 * One loop eats the view from the front: a tag is tried first, and only if none is taken is one
 * character decoded. The open colours form a stack that the loop owns and the tag step changes.
 * Each pass shortens the view by at least one byte, so the loop ends.
 */
#include "engine/ui/text/rich_text.h"

#include <array>
#include <bit>
#include <utility>

namespace Engine {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr std::string_view kOpeningTag = "<color=";
constexpr std::string_view kClosingTag = "</color>";
constexpr std::array<std::string_view, 2> kBoldTags{"<b>", "</b>"};

constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kNamedColors{{
    {"black", "#000000"},
    {"blue", "#4D8DFF"},
    {"cyan", "#00FFFF"},
    {"gray", "#808080"},
    {"green", "#3FD048"},
    {"grey", "#808080"},
    {"magenta", "#FF00FF"},
    {"orange", "#FFA500"},
    {"red", "#FF0000"},
    {"white", "#FFFFFF"},
    {"yellow", "#FFFF00"},
}};

// After a match `value` holds the hex form, which equals no name, so the remaining passes leave it
// alone: "red" becomes "#FF0000". Names match in lower case only.
std::optional<Color> ParseTagColor(std::string_view value) {
    for (const auto& [name, hex] : kNamedColors) {
        if (value == name) value = hex;
    }
    return Color::FromHex(value);
}

/// Takes a tag off the front of `text`, if one stands there, and applies it to the stack of open colours.
bool TakeTag(std::string_view& text, std::vector<Color>& openColors) {
    for (const std::string_view tag : kBoldTags) {
        if (!text.starts_with(tag)) continue;
        text.remove_prefix(tag.size());
        return true;
    }
    if (text.starts_with(kClosingTag)) {
        // A closing tag with no colour open is still dropped from the text.
        if (!openColors.empty()) openColors.pop_back();
        text.remove_prefix(kClosingTag.size());
        return true;
    }
    if (!text.starts_with(kOpeningTag)) return false;

    const std::size_t end = text.find('>');
    if (end == std::string_view::npos) return false;
    const auto color = ParseTagColor(text.substr(kOpeningTag.size(), end - kOpeningTag.size()));
    // Nothing has been removed yet, so the caller decodes the '<' as a plain character and goes on
    // behind it.
    if (!color) return false;
    openColors.push_back(*color);
    text.remove_prefix(end + 1);
    return true;
}

char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits of the first byte give the sequence length. 0xC3 has two, so the mask
    // 0x1F leaves 3; a following 0xA9 adds 0x29, and 3 << 6 | 0x29 is 0xE9.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return kReplacementCharacter;

    char32_t code = lead & (0x7FU >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that does not fit stays in `text` and starts the next character.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacementCharacter;
        code = code << 6 | static_cast<char32_t>(text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return code;
}

}  // namespace

std::vector<StyledCharacter> ParseRichText(std::string_view text) {
    std::vector<StyledCharacter> characters;
    // A character takes at least one byte, so the byte count is an upper bound.
    characters.reserve(text.size());
    std::vector<Color> openColors;
    while (!text.empty()) {
        if (TakeTag(text, openColors)) continue;
        StyledCharacter& character = characters.emplace_back();
        character.code = TakeCharacter(text);
        if (!openColors.empty()) character.color = openColors.back();
    }
    return characters;
}

}  // namespace Engine
