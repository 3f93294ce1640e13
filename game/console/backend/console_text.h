#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/app/quoted.h"
#include "engine/math/number_text.h"

namespace Core::DeveloperConsole::Scripts::Backend {

using Tokens = std::vector<std::string>;

/// Keeps empty tokens, so there is always at least one.
inline Tokens Split(std::string_view text, char separator) {
    Tokens tokens(1);
    for (const char character : text) {
        if (character == separator) {
            tokens.emplace_back();
        } else {
            tokens.back() += character;
        }
    }
    return tokens;
}

inline std::string_view TrimEnd(std::string_view text) {
    return text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
}

/// A typed text is not a value of the type that was asked for.
class ConversionError : public std::runtime_error {
public:
    ConversionError(std::string_view text, std::string_view problem)
        : std::runtime_error(fmt::format("{} {}.", Engine::Quoted(text), problem)) {}
};

/// Reads the whole of `text` as a finite number, as "true" or "false" in any case, or as itself.
template <class T>
T ConvertText(std::string_view text) {
    if constexpr (std::is_same_v<T, bool>) {
        std::string word(text);
        for (char& letter : word) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        if (word != "true" && word != "false") throw ConversionError(text, "is neither true nor false");
        return word == "true";
    } else if constexpr (std::is_arithmetic_v<T>) {
        const std::string_view digits = text.substr(text.starts_with('+') && !text.starts_with("+-") ? 1 : 0);
        const char* last = digits.data() + digits.size();
        T value{};
        const auto [end, error] = Engine::ReadNumber(digits.data(), last, value);
        if (error == std::errc::result_out_of_range) throw ConversionError(text, "is out of range");
        if (error != std::errc() || end != last || !std::isfinite(value)) {
            throw ConversionError(text, std::is_integral_v<T> ? "is not a whole number" : "is not a number");
        }
        return value;
    } else {
        return T(text);
    }
}

/// As `ConvertText`, but a switch may also be given as 0 or 1.
template <class T>
T ConvertVariableText(std::string_view text) {
    if constexpr (std::is_same_v<T, bool>) {
        if (text == "0" || text == "1") return text == "1";
    }
    return ConvertText<T>(text);
}

}  // namespace Core::DeveloperConsole::Scripts::Backend
