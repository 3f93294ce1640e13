/*
 * Makes hostile input for the trials: JSON texts, console lines and fonts spoilt from real ones,
 * and fonts built whole to a drawn size. A text that parses is mostly changed value by value,
 * through a list of pointers to every place in it; one that does not is damaged as bytes. All
 * choices come from the one random source of the Mutator, so a draw that is added, dropped or
 * moved shifts the results of those after it for the same seed.
 */
#include "tools/fuzz/mutator.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "tools/font_shapes/font_shapes.h"

namespace Fuzz {
namespace {

using Json = nlohmann::ordered_json;

// Kept as texts because they go into console lines as they stand and through Json::parse() as
// values, so each must be a valid JSON number. 2147483647 still fits a signed 32-bit integer,
// while 4294967296 is one more than an unsigned one holds.
constexpr std::array kNumbers{"0",          "-1",          "1",          "2",    "7",     "-7",    "40",     "100",
                              "1000",       "-1000",       "65536",      "1e6",  "-1e6",  "0.5",   "0.0001", "1e-30",
                              "2147483647", "-2147483648", "4294967296", "1e30", "-1e30", "1e300", "999999"};
constexpr std::array kWords{"",    "..",  "../../etc/passwd",     "/", "nothing", "<color=", "{}{0}%s%n", "ж",
                            "nan", "inf", "two\nlines \"quoted\""};
constexpr std::array kOtherTypes{"null", "true", "3", R"("text")", "[]", "{}", "[[[[1]]]]", R"({"unknown": 1})"};

// Non-ASCII characters are written as escapes, so the cut at 100 cannot split one, and bytes that
// are no valid UTF-8 are replaced where dump() would otherwise throw.
std::string Excerpt(const Json& value) {
    return value.dump(-1, ' ', true, Json::error_handler_t::replace).substr(0, 100);
}

// Reads four bytes, the highest first, so 00 01 00 00 gives 65536. Bytes past the end count as
// zero, which lets callers ask about a font that is too short.
unsigned Word(const std::vector<unsigned char>& bytes, std::size_t at) {
    std::uint32_t word = 0;
    for (std::size_t i = at; i < at + 4; ++i) word = word << 8 | (i < bytes.size() ? bytes[i] : 0U);
    return word;
}

/// Sets the sum of each table that lies in the file to what its bytes add up to.
void Resum(std::vector<unsigned char>& font) {
    if (font.size() < 12) return;
    // The count is the 16 bits at byte 4, the upper half of the word read there.
    const std::size_t tables = Word(font, 4) >> 16;
    for (std::size_t entry = 12; entry < 12 + 16 * tables && entry + 16 <= font.size(); entry += 16) {
        const std::size_t start = Word(font, entry + 8);
        const std::size_t length = Word(font, entry + 12);
        // Comparing with what is left after the start, not with start + length, keeps the test
        // free of overflow. A table that reaches past the end keeps its old sum.
        if (start > font.size() || length > font.size() - start) continue;
        std::uint32_t sum = 0;
        for (std::size_t at = 0; at < length; at += 4) {
            // The font format reckons the sum of "head" as if the adjustment at its byte 8 were
            // zero, so that word is left out.
            if (std::string_view(reinterpret_cast<const char*>(&font[entry]), 4) == "head" && at == 8) continue;
            std::uint32_t word = 0;
            // The last word is filled up with zeros: a table of 6 bytes ends in a word of bytes 4
            // and 5 and two zeros.
            for (std::size_t i = at; i < at + 4; ++i) word = word << 8 | (i < length ? font[start + i] : 0U);
            sum += word;
        }
        for (std::size_t i = 0; i < 4; ++i) font[entry + 4 + i] = static_cast<unsigned char>(sum >> (24 - 8 * i));
    }
}

// Lists a value before what it holds, starting with the empty pointer of the root, so the list has
// at least one place. Items of an array are keyed by their index.
void ListPlaces(const Json& value, const Json::json_pointer& place, std::vector<Json::json_pointer>& places) {
    places.push_back(place);
    if (!value.is_structured()) return;
    for (const auto& member : value.items()) ListPlaces(member.value(), place / member.key(), places);
}

}  // namespace

std::string Mutator::SpoilJson(const std::string& text) {
    // A failed parse gives a discarded value, not an exception, and comments in the text are
    // accepted, though dump() does not write them back.
    Json document = Json::parse(text, nullptr, false, true);
    if (document.is_discarded() || OnceIn(10)) {
        std::string spoilt = text;
        SpoilBytes(spoilt);
        return spoilt;
    }
    // At least one change is made, and each is followed by another with a chance of one in three.
    do SpoilValue(document);
    while (OnceIn(3));
    return document.dump();
}

std::string Mutator::SpoilLine(std::string line) {
    if (OnceIn(4)) {
        SpoilBytes(line);
        return line;
    }
    do line += fmt::format(" {}", OnceIn(4) ? Pick(kWords) : Pick(kNumbers));
    while (OnceIn(5));
    return line;
}

std::vector<unsigned char> Mutator::SpoilFont(std::vector<unsigned char> font) {
    // A header of 12 bytes and 16 for each table: ten tables make 172 bytes. The file's own size
    // is the limit, as the count may be larger than the file has room for. The font must hold at
    // least one byte, or there is none to choose.
    const std::size_t directory = std::min(font.size(), 12 + 16 * std::size_t{Word(font, 4) >> 16});
    const int kind = Below(4);
    if (kind == 0) {
        font.resize(static_cast<std::size_t>(Below(font.size())));
        fmt::print(stderr, "  cut to {} bytes\n", font.size());
        return font;
    }
    do {
        const auto at = static_cast<std::size_t>(Below(kind == 1 ? directory : font.size()));
        font[at] = OnceIn(3) ? static_cast<unsigned char>(font[at] ^ (1U << Below(8)))
                             : static_cast<unsigned char>(Below(256));
        fmt::print(stderr, "  byte {} made {}\n", at, font[at]);
    } while (OnceIn(2));
    // Kinds 2 and 3 both change bytes anywhere; only after kind 3 do the sums match again, so the
    // change is not given away by them.
    if (kind == 3) {
        Resum(font);
        fmt::print(stderr, "  and the sums made right\n");
    }
    return font;
}

std::vector<unsigned char> Mutator::ShapeFont() {
    // Takes in both ends, unlike Range(), which leaves out its upper one. The sizes are drawn into
    // variables before each call because C++ does not fix the order in which arguments are
    // evaluated.
    const auto range = [this](int first, int last) { return static_cast<unsigned>(_random.Range(first, last + 1)); };
    switch (Below(6)) {
        case 0: {
            const unsigned length = OnceIn(2) ? range(2, 40) : range(2, 65'534);
            fmt::print(stderr, "  a chain of {} glyphs\n", length);
            return FontShapes::CompoundChain(length);
        }
        case 1: {
            const unsigned levels = range(1, 3);
            const unsigned parts = OnceIn(2) ? range(1, 30) : range(1, 400);
            // Figures of as many points as real glyphs have, since each that is taken is drawn many times over.
            const unsigned points = OnceIn(4) ? range(3, 1'000) : 4;
            fmt::print(stderr, "  {} levels of {} parts of {} points\n", levels, parts, points);
            return FontShapes::PartFan(levels, parts, points);
        }
        case 2: {
            const int offset = _random.Range(0, 32'768);
            const int scale = _random.Range(16'384, 32'768);
            fmt::print(stderr, "  a part placed at {} and scaled by {}\n", offset, scale);
            return FontShapes::ScaledMove(offset, scale);
        }
        case 3: {
            const unsigned glyphs = OnceIn(2) ? range(1, 100) : range(1, 2'000);
            const unsigned points = range(4, 20'000);
            fmt::print(stderr, "  {} glyphs of {} points\n", glyphs, points);
            return FontShapes::HeapedPoints(glyphs, points);
        }
        case 4: {
            const unsigned lookups = OnceIn(2) ? range(0, 20) : range(0, 2'000);
            const unsigned adjustments = OnceIn(2) ? range(0, 20) : range(0, 2'000);
            const unsigned covered = OnceIn(2) ? range(1, 20) : range(1, 4'000);
            fmt::print(stderr, "  {} lookups of {} pair adjustments, covering {} glyphs\n", lookups, adjustments,
                       covered);
            return FontShapes::PairAdjustments(lookups, adjustments, covered);
        }
        default: {
            const unsigned calls = range(1, 6);
            const unsigned depth = range(1, 10);
            const unsigned padding = OnceIn(2) ? 0 : range(0, 400'000);
            fmt::print(stderr, "  subroutines that call the next {} times, {} deep, beside {} bytes\n", calls, depth,
                       padding);
            return FontShapes::SubroutineFan(calls, depth, padding);
        }
    }
}

void Mutator::SpoilBytes(std::string& text) {
    constexpr std::size_t kLongRun = 100'000;
    // One past the last byte is a valid choice, so an empty text works too: there the erasure does
    // nothing and the replacement adds a byte.
    const auto at = static_cast<std::size_t>(Below(text.size() + 1));
    const int kind = Below(5);
    if (kind == 0) text.resize(at);
    if (kind == 1) text.erase(at, static_cast<std::size_t>(1 + Below(8)));
    if (kind == 2) text.replace(at, 1, 1, static_cast<char>(Below(256)));
    if (kind == 3) text.insert(at, text.substr(static_cast<std::size_t>(Below(text.size() + 1)), 40));
    if (kind == 4) text.insert(at, kLongRun, Pick(std::string_view("[9 <")));
    fmt::print(stderr, "  damage of kind {} at byte {}\n", kind, at);
}

void Mutator::SpoilValue(Json& document) {
    std::vector<Json::json_pointer> places;
    ListPlaces(document, Json::json_pointer(), places);
    const Json::json_pointer place = Pick(places);
    const std::string before = Excerpt(document[place]);

    // The root has no parent to be removed from, and items of arrays are left to InPlaceOf().
    if (!place.empty() && document[place.parent_pointer()].is_object() && OnceIn(8)) {
        document[place.parent_pointer()].erase(place.back());
        fmt::print(stderr, "  {}: {} removed\n", place.to_string(), before);
        return;
    }
    // Copied out before the assignment, since the picked value may contain the very place that it
    // goes to, which then nests a copy of the document in itself.
    Json replacement = OnceIn(12) ? document[Pick(places)] : InPlaceOf(document[place]);
    fmt::print(stderr, "  {}: {} -> {}\n", place.to_string(), before, Excerpt(replacement));
    document[place] = std::move(replacement);
}

Json Mutator::InPlaceOf(const Json& value) {
    if (OnceIn(12)) return Json::parse(Pick(kOtherTypes));
    if (value.is_number()) return Json::parse(Pick(kNumbers));
    if (value.is_boolean()) return !value.get<bool>();
    if (value.is_string()) return Pick(kWords);
    // Null, an object and an empty array all become an empty object.
    if (!value.is_array() || value.empty()) return Json::object();

    Json items = value;
    const int kind = Below(4);
    if (kind == 0) items.clear();
    // The cast selects the erasure by index.
    if (kind == 1) items.erase(static_cast<std::size_t>(Below(items.size())));
    // Repeats one of the original items at the end: [1, 2, 3] may become [1, 2, 3, 2] for kind 2,
    // or grow to 103 items for kind 3.
    if (kind >= 2) items.insert(items.end(), kind == 2 ? 1 : 100, Pick(value));
    return items;
}

}  // namespace Fuzz
