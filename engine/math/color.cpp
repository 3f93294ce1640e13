/*
 * Converts colours to and from hexadecimal text, packing the channels into one 32-bit number while
 * reading.
 */
#include "engine/math/color.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>

namespace Engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') return std::nullopt;
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // Six digits move up a byte and gain alpha 255, so "#102030" becomes 0x102030ff.
    if (text.size() == 7) bits = bits << 8U | 0xffU;
    const auto channel = [bits](unsigned shift) { return static_cast<float>(bits >> shift & 0xffU) / 255.0f; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::string Color::ToHex() const {
    // Clamping first keeps each channel within two digits.
    const auto byte = [](float channel) { return std::lrint(Clamp01(channel) * 255.0f); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b));
}

}  // namespace Engine
