#include "engine/math/number_text.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string_view>

namespace Engine {
namespace {

/// Below this, every whole float is written exactly by its shortest digits.
constexpr float kExactWholes = 16'777'216.0f;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Whether `text` starts with `word`, in any case of its letters.
bool StartsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t at = 0; at < word.size(); ++at) {
        if ((text[at] | 0x20) != word[at]) return false;
    }
    return true;
}

/// "inf", "infinity" or "nan", with the characters that "nan" may carry in brackets; the length read, or 0.
std::size_t SpecialLength(std::string_view text, bool& isInfinity) {
    if (StartsWithWord(text, "inf")) {
        isInfinity = true;
        return StartsWithWord(text, "infinity") ? 8 : 3;
    }
    if (!StartsWithWord(text, "nan")) return 0;
    isInfinity = false;
    if (text.size() > 3 && text[3] == '(') {
        std::size_t at = 4;
        const auto isCarried = [](char c) {
            return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        };
        while (at < text.size() && isCarried(text[at])) ++at;
        if (at < text.size() && text[at] == ')') return at + 1;
    }
    return 3;
}

template <class T>
T Convert(const std::string& plain);

template <>
float Convert(const std::string& plain) {
    return std::strtof(plain.c_str(), nullptr);
}

template <>
double Convert(const std::string& plain) {
    return std::strtod(plain.c_str(), nullptr);
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
    const std::string_view text(first, static_cast<std::size_t>(last - first));
    const bool isNegative = !text.empty() && text.front() == '-';
    std::size_t at = isNegative ? 1 : 0;

    bool isInfinity = false;
    if (const std::size_t special = SpecialLength(text.substr(at), isInfinity)) {
        const T magnitude = isInfinity ? std::numeric_limits<T>::infinity() : std::numeric_limits<T>::quiet_NaN();
        value = isNegative ? -magnitude : magnitude;
        return {first + at + special, std::errc()};
    }

    // The digits go to the C library without the point, the exponent moved to make up for it, so that the
    // conversion does not depend on the locale's decimal point.
    std::string plain = isNegative ? "-" : "";
    bool isZero = true;
    std::int64_t exponent = 0;
    std::size_t digits = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at, ++digits) {
        plain += text[at];
        isZero = isZero && text[at] == '0';
    }
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && IsDigit(text[at]); ++at, ++digits, --exponent) {
            plain += text[at];
            isZero = isZero && text[at] == '0';
        }
    }
    if (digits == 0) return {first, std::errc::invalid_argument};

    if (at < text.size() && (text[at] | 0x20) == 'e') {
        std::size_t mark = at + 1;
        const bool isExponentNegative = mark < text.size() && text[mark] == '-';
        if (mark < text.size() && (text[mark] == '-' || text[mark] == '+')) ++mark;
        if (mark < text.size() && IsDigit(text[mark])) {
            // Far beyond any type's range, and far from overflowing the sum.
            constexpr std::int64_t kFarthest = std::int64_t{1} << 40;
            std::int64_t written = 0;
            for (; mark < text.size() && IsDigit(text[mark]); ++mark) {
                written = std::min(written * 10 + (text[mark] - '0'), kFarthest);
            }
            exponent += isExponentNegative ? -written : written;
            at = mark;
        }
    }
    plain += 'e';
    plain += std::to_string(exponent);

    const T read = Convert<T>(plain);
    if (std::isinf(read) || (read == 0 && !isZero)) return {first + at, std::errc::result_out_of_range};
    value = read;
    return {first + at, std::errc()};
}

}  // namespace

std::from_chars_result ReadNumber(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}

std::from_chars_result ReadNumber(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}

std::string ShortestText(float value) {
    std::string text = fmt::format("{}", value);
    if (!std::isfinite(value) || value == 0) return text;  // "inf", "-nan", "-0"...

    // fmt finds the shortest digits; they are laid out here, in the shorter of the two forms.
    const std::string_view sign = value < 0 ? "-" : "";
    const std::string_view written = std::string_view(text).substr(sign.size());
    const std::size_t exponentAt = std::min(written.find('e'), written.size());
    const std::string_view mantissa = written.substr(0, exponentAt);
    const std::size_t pointAt = std::min(mantissa.find('.'), mantissa.size());
    std::string digits(mantissa.substr(0, pointAt));
    if (pointAt < mantissa.size()) digits += mantissa.substr(pointAt + 1);
    const std::size_t leading = digits.find_first_not_of('0');
    digits = digits.substr(leading, digits.find_last_not_of('0') + 1 - leading);
    int exponent = static_cast<int>(pointAt) - 1 - static_cast<int>(leading);
    if (exponentAt < written.size()) exponent += std::stoi(std::string(written.substr(exponentAt + 1)));

    const int count = static_cast<int>(digits.size());
    std::string scientific =
        fmt::format("{}{}{}{}e{}{:02}", sign, digits[0], count > 1 ? "." : "", std::string_view(digits).substr(1),
                    exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string fixed;
    if (exponent >= count - 1) {
        // A whole number shows all of its digits, exactly, even past those that the float needs: 33612008 and not
        // 33612010, which reads back as the same float too.
        fixed =
            std::abs(value) >= kExactWholes
                ? fmt::format("{:.0f}", value)
                : fmt::format("{}{}{}", sign, digits, std::string(static_cast<std::size_t>(exponent - count + 1), '0'));
    } else if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent + 1);
        fixed = fmt::format("{}{}.{}", sign, digits.substr(0, whole), digits.substr(whole));
    } else {
        fixed = fmt::format("{}0.{}{}", sign, std::string(static_cast<std::size_t>(-exponent - 1), '0'), digits);
    }
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace Engine
