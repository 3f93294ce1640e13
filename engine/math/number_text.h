#pragma once

#include <charconv>
#include <concepts>
#include <string>

namespace Engine {

/// Reads a number in the decimal form of C: an optional `-`, digits with an optional point, and an optional exponent;
/// or "inf", "infinity" or "nan" (with an optional "(chars)") in any case. It stops after the longest such text, as
/// `std::from_chars` does, and gives the same errors: `invalid_argument` for no number, and `result_out_of_range`
/// (with `value` untouched) when the number is too large for the type or too small to be anything but zero.
/// The value is the nearest to the text, ties to even.
std::from_chars_result ReadNumber(const char* first, const char* last, float& value);
std::from_chars_result ReadNumber(const char* first, const char* last, double& value);

/// Whole numbers, as `std::from_chars` reads them.
template <std::integral T>
std::from_chars_result ReadNumber(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}

/// The shortest text that reads back as the same float, as `std::to_chars` writes it: with or without an exponent,
/// whichever is shorter, and of those of that length the one nearest to the float.
std::string ShortestText(float value);

}  // namespace Engine
