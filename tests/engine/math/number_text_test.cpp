/*
 * Checks reading and writing of numbers as text, against known values and by a round trip.
 * ReadNumber takes a pair of pointers and returns where it stopped and an error, storing a value
 * only on success. ShortestText writes a float so that ReadNumber gives back the same bits, which
 * the last test tries over a sample of all bit patterns.
 */
#include "engine/math/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace Engine {
namespace {

// No row of the table reads as 7, so finding it afterwards proves that nothing was stored.
constexpr float kUntouched = 7.0f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

struct Reading {
    std::string_view text;
    std::size_t length;  ///< Characters read.
    std::errc error;
    float value;  ///< `kUntouched` when the reader must leave it.
};

/// Compares bits, so that -0 is not 0; every NaN is alike.
void ExpectSame(float actual, float expected, std::string_view text) {
    // NaN equals nothing, itself included, so it is tested by kind and sign; its other bits are
    // free.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << text;
        EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << text;
    } else {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected))
            << text << " gave " << actual;
    }
}

TEST(NumberText, ReadsFloatsAsTheStandardLibraryDoes) {
    const std::errc ok{};
    const std::errc range = std::errc::result_out_of_range;
    const std::errc none = std::errc::invalid_argument;
    const float smallest = std::numeric_limits<float>::denorm_min();
    // The length counts even for a value out of range, since its text is consumed all the same.
    // 16777217 lies halfway between 16777216 and 16777218 and goes to the one with the even
    // mantissa. 8e-46 is over half of the smallest float, about 1.4e-45, and rounds up to it,
    // while 7e-46 is under half and fails instead of giving 0. A zero stays zero under any
    // exponent. An incomplete tail is given back: "1e+" reads 1 character and "infin" reads 3.
    const Reading readings[] = {
        {"1", 1, ok, 1.0f},
        {"-0", 2, ok, -0.0f},
        {"00012.50", 8, ok, 12.5f},
        {"-.5e-1", 6, ok, -0.05f},
        {"5.", 2, ok, 5.0f},
        {"1E3", 3, ok, 1000.0f},
        {"0.1", 3, ok, 0.1f},
        {"123456789012345678901234567890", 30, ok, 1.2345679e29f},
        // Ties go to even; a digit far down decides against the tie.
        {"16777217", 8, ok, 16777216.0f},
        {"1.000000059604644775390625", 26, ok, 1.0f},
        {"1.00000005960464477539062500000000001", 37, ok, 1.0000001f},
        // At the edges of the range.
        {"3.4028235e38", 12, ok, std::numeric_limits<float>::max()},
        {"3.4028236e38", 12, range, kUntouched},
        {"1e39", 4, range, kUntouched},
        {"-1e39", 5, range, kUntouched},
        {"1e99999999999999999999", 22, range, kUntouched},
        {"1e-39", 5, ok, 1e-39f},
        {"8e-46", 5, ok, smallest},
        {"7e-46", 5, range, kUntouched},
        {"1e-99999999999999999999", 23, range, kUntouched},
        {"0e999", 5, ok, 0.0f},
        {"-0.000e-99999999999", 19, ok, -0.0f},
        // Words, in any case.
        {"inf", 3, ok, kInfinity},
        {"-Infinity", 9, ok, -kInfinity},
        {"infin", 3, ok, kInfinity},
        {"nan", 3, ok, kNan},
        {"-NaN", 4, ok, -kNan},
        {"nan(a_1)", 8, ok, kNan},
        {"nan(", 3, ok, kNan},
        // It stops where the number does.
        {"1e", 1, ok, 1.0f},
        {"1e+", 1, ok, 1.0f},
        {"1e+2x", 4, ok, 100.0f},
        {"1,5", 1, ok, 1.0f},
        {"0x10", 1, ok, 0.0f},
        {"2 ", 1, ok, 2.0f},
        // No number at all.
        {"", 0, none, kUntouched},
        {".", 0, none, kUntouched},
        {"-", 0, none, kUntouched},
        {"+1", 0, none, kUntouched},
        {"-+1", 0, none, kUntouched},
        {" 1", 0, none, kUntouched},
        {"e5", 0, none, kUntouched},
        {"in", 0, none, kUntouched},
    };
    for (const Reading& reading : readings) {
        float value = kUntouched;
        const char* first = reading.text.data();
        const auto [end, error] = ReadNumber(first, first + reading.text.size(), value);
        EXPECT_EQ(static_cast<std::size_t>(end - first), reading.length) << reading.text;
        EXPECT_EQ(error, reading.error) << reading.text;
        ExpectSame(value, reading.value, reading.text);
    }
}

TEST(NumberText, ReadsDoublesToTheirOwnRange) {
    const auto read = [](std::string_view text, double& value) {
        return ReadNumber(text.data(), text.data() + text.size(), value).ec;
    };
    double value = 0.0;
    // Beyond a float's range, so reading by way of a float would fail here.
    EXPECT_EQ(read("1e39", value), std::errc());
    EXPECT_EQ(value, 1e39);
    EXPECT_EQ(read("0.1", value), std::errc());
    EXPECT_EQ(value, 0.1);
    EXPECT_EQ(read("1.7976931348623157e308", value), std::errc());
    EXPECT_EQ(value, std::numeric_limits<double>::max());
    EXPECT_EQ(read("3e-324", value), std::errc());
    EXPECT_EQ(value, std::numeric_limits<double>::denorm_min());
    // A known value, to show that the two failures below leave it alone. 3e-324 above is over half
    // of the smallest double, about 4.9e-324, and rounds up; 2e-324 is under half.
    value = 2.0;
    EXPECT_EQ(read("1.7976931348623159e308", value), std::errc::result_out_of_range);
    EXPECT_EQ(read("2e-324", value), std::errc::result_out_of_range);
    EXPECT_EQ(value, 2.0);
}

TEST(NumberText, WritesTheShortestTextInTheShorterForm) {
    // The plain form wins a tie: 0.001 and 1e-03 both take 5 characters. 628000000 takes 9 against
    // 8 for 6.28e+08, and 1e-05 beats 0.00001 by 5 to 7.
    const std::pair<float, std::string_view> texts[] = {
        {0.1f, "0.1"},
        {123.456f, "123.456"},
        {-0.0f, "-0"},
        {0.001f, "0.001"},
        {1e-5f, "1e-05"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777216"},
        {33612008.0f, "33612008"},  // every digit of a whole number, though 33612010 would read back the same
        {628000000.0f, "6.28e+08"},
        {1e16f, "1e+16"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {-kInfinity, "-inf"},
    };
    for (const auto& [value, text] : texts) EXPECT_EQ(ShortestText(value), text) << text;
}

TEST(NumberText, ReadsBackEveryFloatItWrites) {
    // A stride through all bit patterns, prime so that it meets every exponent with varied mantissas.
    constexpr std::uint64_t kStride = 40'009;
    // Counts in 64 bits, as a 32-bit counter would wrap before passing the limit and never end the
    // loop. About 107,000 patterns are tried.
    for (std::uint64_t bits = 0; bits <= std::numeric_limits<std::uint32_t>::max(); bits += kStride) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (!std::isfinite(value)) continue;
        const std::string text = ShortestText(value);
        float read = kUntouched;
        const auto [end, error] = ReadNumber(text.data(), text.data() + text.size(), read);
        ASSERT_EQ(error, std::errc()) << text;
        ASSERT_EQ(end, text.data() + text.size()) << text;
        ExpectSame(read, value, text);
        // Nine significant digits tell any two floats apart, so sign, digits, point and exponent
        // fit in 15 characters.
        ASSERT_LE(text.size(), std::string_view("-1.23456789e-38").size()) << text;
    }
}

}  // namespace
}  // namespace Engine
