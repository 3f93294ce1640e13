/*
 * Holds ReadJson against the JSON library's own parse. Trace runs either of them with the same
 * check and records each step that the check was shown together with the result or the refusal, so
 * two readings are equal only if they agree all the way. The last test fixes the wording and the
 * place given for numbers too large for a double.
 */
#include "engine/content/json_reader.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

/// What a check saw, and what the reading gave or why it was refused.
struct Reading {
    // One line for each call of the check: the depth, the event's number and the value.
    std::vector<std::string> steps;
    std::string result;

    bool operator==(const Reading&) const = default;
};

/// Reads with `read`, noting each step that the check is shown, and stopping at the first value deeper than `deepest`.
template <class Read>
Reading Trace(const std::string& text, int deepest, const Read& read) {
    Reading reading;
    const Json::parser_callback_t check = [&](int depth, Json::parse_event_t event, Json& value) {
        // The library passes a discarded value where an object or a list has only begun, as there
        // is nothing to show yet.
        const std::string shown = value.is_discarded() ? "-" : value.dump();
        // Noted before the throw below, so the step that was refused is compared as well.
        reading.steps.push_back(fmt::format("{} {} {}", depth, static_cast<int>(event), shown));
        if (depth > deepest) throw std::invalid_argument("too deep");
        return true;
    };
    try {
        reading.result = read(text, check).dump();
    } catch (const std::exception& error) {
        // A refusal becomes plain text, so the check's own exception and a parse error are
        // compared in the same way.
        reading.result = fmt::format("refused: {}", error.what());
    }
    return reading;
}

// Names go from m0 to m19 and then begin again: 60 members give each name three times. With 16
// they are all different until the closing "m3", which repeats the fourth.
std::string ManyMembers(int count, std::string_view last) {
    std::string text = "{";
    for (int i = 0; i < count; ++i) text += fmt::format(R"("m{}": {}, )", i % 20, i);
    return text + fmt::format(R"("m3": {}}})", last);
}

TEST(JsonReaderTest, ReadsAndRefusesAsTheLibrarysOwnParse) {
    const std::string cases[] = {
        R"({"a": 1, "b": [true, false, null, -2, 18446744073709551615, 1.5e300, "x\u00e9\n"], "c": {"d": {}}})",
        R"([[], [[1]], {"a": [{}]}, [{"b": {"c": []}}]])",
        R"("just a text")",
        "7",
        R"({"a": 1, "b": 2, "a": [3]})",  // the later value, in the first place
        ManyMembers(60, "\"last\""),      // names given again in an object that is searched by its index
        ManyMembers(16, "{}"),
        "{\"a\": 1 /* a comment */, // another\n \"b\": 2}",
        R"({"a": 1} trailing)",
        R"({"a": [1, 2)",
        R"({"a" 1})",
        R"({"a": "\x"})",
        R"([1, 2,])",
        "\"\xff\"",
        "",
        R"([[[[[[1]]]]]])",                                // too deep for the check
        R"({"a": {"b": {"c": {"d": {"e": {"f": 1}}}}}})",  // too deep at a name
        R"({"a": {"b": {"c": {"d": {}}}}, "e": [[[[]]]]})",
    };
    for (const std::string& text : cases) {
        // The case with comments in it is refused in one turn and read in the other; both must
        // match the library.
        for (const bool comments : {false, true}) {
            const auto library = [comments](const std::string& read, const Json::parser_callback_t& check) {
                return Json::parse(read, check, /*allow_exceptions=*/true, comments);
            };
            const auto ours = [comments](const std::string& read, const Json::parser_callback_t& check) {
                return ReadJson(read, check, comments);
            };
            // With a bound of 4, the check itself stops the deeply nested cases midway.
            EXPECT_EQ(Trace(text, 4, ours), Trace(text, 4, library)) << text.substr(0, 80);
        }
    }
}

TEST(JsonReaderTest, ANumberTooLargeForItsTypeIsToldWithItsLineAndColumn) {
    // The column is that of the number's last character: in "  -1e400" two spaces and six
    // characters make 8.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1e400", "parse error at line 1, column 5: number overflow parsing '1e400'"},
        {"{\"a\": [1,\n  -1e400]}", "parse error at line 2, column 8: number overflow parsing '-1e400'"},
        {"{\n\n\"b\": 2e999\n}", "parse error at line 3, column 10: number overflow parsing '2e999'"},
    };
    for (const auto& example : cases) {
        // Only the end is compared, because the library puts its own error number in front.
        EXPECT_THAT([&] { ReadJson(example.text, [](int, Json::parse_event_t, Json&) { return true; }); },
                    testing::ThrowsMessage<Json::parse_error>(testing::EndsWith(example.message)))
            << example.text;
    }
}

}  // namespace
}  // namespace Engine
