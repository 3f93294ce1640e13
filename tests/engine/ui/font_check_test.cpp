#include "engine/ui/text/font_check.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstring>
#include <functional>

#include "engine/ui/text/font.h"

namespace Engine {
namespace {

using Bytes = std::vector<unsigned char>;

unsigned U16(const Bytes& bytes, std::size_t at) {
    return bytes.at(at) << 8 | bytes.at(at + 1);
}

std::uint32_t U32(const Bytes& bytes, std::size_t at) {
    return std::uint32_t{U16(bytes, at)} << 16 | U16(bytes, at + 2);
}

void Put16(Bytes& bytes, std::size_t at, unsigned value) {
    bytes.at(at) = static_cast<unsigned char>(value >> 8);
    bytes.at(at + 1) = static_cast<unsigned char>(value);
}

/// Where the table of that tag starts, from its entry in the directory.
std::size_t TableAt(const Bytes& font, std::string_view tag) {
    for (std::size_t entry = 12; entry < 12 + 16 * std::size_t{U16(font, 4)}; entry += 16) {
        if (std::memcmp(&font[entry], tag.data(), 4) == 0) return U32(font, entry + 8);
    }
    throw std::logic_error(fmt::format("no table {}", tag));
}

/// Makes every table's sum right again, as in a font made wrong on purpose rather than damaged.
void Resum(Bytes& font) {
    for (std::size_t entry = 12; entry < 12 + 16 * std::size_t{U16(font, 4)}; entry += 16) {
        const std::size_t start = U32(font, entry + 8);
        const std::size_t length = U32(font, entry + 12);
        std::uint32_t sum = 0;
        for (std::size_t at = 0; at < length; at += 4) {
            if (std::memcmp(&font[entry], "head", 4) == 0 && at == 8) continue;
            for (std::size_t i = 0; i < 4; ++i) sum += (at + i < length ? font[start + at + i] : 0U) << (24 - 8 * i);
        }
        Put16(font, entry + 4, sum >> 16);
        Put16(font, entry + 6, sum & 0xFFFF);
    }
}

struct Damage {
    std::string what;
    std::function<void(Bytes&)> apply;
};

/// The damage that any font can take: cut short, or with its directory or a table changed.
std::vector<Damage> Damages(const Bytes& font) {
    std::vector<Damage> damages = {
        {"cut to a twentieth", [](Bytes& bytes) { bytes.resize(bytes.size() / 20); }},
        {"cut to 30%", [](Bytes& bytes) { bytes.resize(bytes.size() * 3 / 10); }},
        {"a byte changed halfway", [](Bytes& bytes) { bytes[bytes.size() / 2] ^= 0x40; }},
        {"more tables than listed", [](Bytes& bytes) { Put16(bytes, 4, U16(bytes, 4) + 1); }},
    };
    for (std::size_t entry = 12; entry < 12 + 16 * std::size_t{U16(font, 4)}; entry += 16) {
        const std::string tag(font.begin() + static_cast<std::ptrdiff_t>(entry),
                              font.begin() + static_cast<std::ptrdiff_t>(entry + 4));
        // A length one more or less only takes in or leaves out a byte of the padding, which does no harm.
        for (const auto& [field, at, low] : {std::tuple{"sum", 4, 0x01}, {"offset", 8, 0x01}, {"length", 12, 0x04}}) {
            for (const auto& [byte, bit] : {std::pair{3, low}, std::pair{1, 0x80}}) {
                damages.push_back(
                    {fmt::format("{} of {} flipped by {:#x}", field, tag, bit << 8 * (3 - byte)),
                     [entry, at = at, byte = byte, bit = bit](Bytes& bytes) { bytes[entry + at + byte] ^= bit; }});
            }
        }
        const std::size_t start = U32(font, entry + 8);
        const std::size_t length = U32(font, entry + 12);
        damages.push_back({fmt::format("cut in {}", tag), [=](Bytes& bytes) { bytes.resize(start + length / 2); }});
    }
    return damages;
}

class FontCheckTest : public testing::Test {
protected:
    static const Bytes& Main() {
        static const Bytes bytes = ReadFontFile(Font::kMainFile);
        return bytes;
    }
    static const Bytes& Fallback() {
        static const Bytes bytes = ReadFontFile(Font::kFallbackFile);
        return bytes;
    }
};

TEST_F(FontCheckTest, DamagedFontsAreRefused) {
    for (const Bytes* font : {&Main(), &Fallback()}) {
        ASSERT_TRUE(IsReadableFont(*font));
        for (const Damage& damage : Damages(*font)) {
            Bytes damaged = *font;
            damage.apply(damaged);
            EXPECT_FALSE(IsReadableFont(damaged)) << damage.what << " in a font of " << font->size() << " bytes";
        }
    }
}

TEST_F(FontCheckTest, FontsWhoseSumsHoldAreRefusedWhereTheReaderWouldLeaveThem) {
    const auto horizontal = [](Bytes& font) { return TableAt(font, "hhea"); };
    const auto maxima = [](Bytes& font) { return TableAt(font, "maxp"); };
    const struct {
        const Bytes* font;
        const char* what;
        std::function<void(Bytes&)> apply;
    } cases[] = {
        {&Fallback(), "more metrics than the table holds",
         [&](Bytes& font) { Put16(font, horizontal(font) + 34, 0xFFFF); }},
        {&Fallback(), "no metrics at all", [&](Bytes& font) { Put16(font, horizontal(font) + 34, 0); }},
        {&Fallback(), "more glyphs than their offsets", [&](Bytes& font) { Put16(font, maxima(font) + 4, 0xFFFF); }},
        {&Main(), "more glyphs than outlines", [&](Bytes& font) { Put16(font, maxima(font) + 4, 0xFFFF); }},
        {&Fallback(), "a glyph past the end of the outlines",
         [](Bytes& font) { Put16(font, TableAt(font, "loca") + 20, 0xFFFF); }},
        {&Fallback(), "a character map past the end of its table",
         [](Bytes& font) {
             const std::size_t map = TableAt(font, "cmap");
             for (std::size_t record = map + 4; record < map + 4 + 8 * U16(font, map + 2); record += 8)
                 Put16(font, record + 4, 0x7FFF);
         }},
        {&Main(), "outlines whose index lies past their table",
         [](Bytes& font) { Put16(font, TableAt(font, "CFF ") + 2, 0xFFF0); }},
    };
    for (const auto& [font, what, apply] : cases) {
        Bytes crafted = *font;
        apply(crafted);
        Resum(crafted);
        EXPECT_FALSE(IsReadableFont(crafted)) << what;
    }
    Bytes resummed = Fallback();
    Resum(resummed);
    EXPECT_TRUE(IsReadableFont(resummed)) << "the sums are made as the font's own";
}

}  // namespace
}  // namespace Engine
