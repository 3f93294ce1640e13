#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace Engine {

/// `text` in double quotes for a message, with its quotes, backslashes and control characters written as escapes, so
/// that a name with a line break or a quote in it leaves the message on one line and whole.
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
    return quoted + "\"";
}

}  // namespace Engine
