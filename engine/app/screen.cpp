/*
 * Reads a picture size from text, and throws with the text quoted unless both sides are whole
 * numbers within the bounds.
 */
#include "engine/app/screen.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

#include "engine/app/quoted.h"

namespace Engine {
namespace {

constexpr int kLeastSide = 16;
constexpr int kGreatestSide = 8192;

bool ReadSide(std::string_view text, int& side) {
    // Parsing stops at the first character that is no digit, so "960px" is refused by the check
    // that the end was reached.
    const auto [end, error] = std::from_chars(text.begin(), text.end(), side);
    return error == std::errc() && end == text.end() && side >= kLeastSide && side <= kGreatestSide;
}

}  // namespace

Screen Screen::Parse(std::string_view text) {
    Screen screen;
    // Split at the first cross: "540x960x2" leaves "960x2" as the height, which fails.
    const std::size_t cross = text.find('x');
    if (cross != std::string_view::npos && ReadSide(text.substr(0, cross), screen.width) &&
        ReadSide(text.substr(cross + 1), screen.height)) {
        return screen;
    }
    throw std::invalid_argument(fmt::format("{} is no size: write it as 540x960, with sides from {} to {}",
                                            Quoted(text), kLeastSide, kGreatestSide));
}

}  // namespace Engine
