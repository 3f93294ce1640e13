#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

/// How many bytes the UTF-8 character at the start of `text` takes, or 0 where they are no character: a stray or
/// missing continuation, an overlong form, a surrogate or a code beyond U+10FFFF.
inline std::size_t Utf8CharacterLength(std::string_view text) {
    const auto byte = [text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;  // the second byte's range, which excludes the overlong forms and the surrogates
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t at = 2; at < length; ++at) {
        if ((byte(at) & 0xC0) != 0x80) return 0;
    }
    return length;
}

/// `text` with every byte that is no part of a UTF-8 character written as an escape ("\xff"), so that a message that
/// shows what a damaged file holds is valid text itself.
inline std::string ValidUtf8(std::string_view text) {
    std::string valid;
    while (!text.empty()) {
        const std::size_t length = Utf8CharacterLength(text);
        if (length == 0) {
            valid += fmt::format("\\x{:02x}", static_cast<unsigned char>(text.front()));
            text.remove_prefix(1);
            continue;
        }
        valid += text.substr(0, length);
        text.remove_prefix(length);
    }
    return valid;
}

/// `text` in double quotes for a message, with its quotes, backslashes, control characters and bytes that are no UTF-8
/// written as escapes, so that a name with a line break or a quote in it leaves the message on one line, whole and
/// valid text.
inline std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char character : text) {
        switch (character) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                const auto code = static_cast<unsigned char>(character);
                if (code < 0x20 || code == 0x7f) {
                    quoted += fmt::format("\\x{:02x}", code);
                } else {
                    quoted += character;
                }
        }
    }
    return ValidUtf8(quoted) + "\"";
}

}  // namespace Engine
