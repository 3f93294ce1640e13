#include "engine/ui/text/font_check.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "engine/app/quoted.h"
#include "engine/ui/text/font.h"
#include "tools/font_shapes/font_shapes.h"
#include "tools/playtest/temporary_folder.h"

namespace Engine {
namespace {

using Bytes = std::vector<unsigned char>;
using testing::ThrowsMessage;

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

/// Where each glyph's outline starts in the glyph table, and where the last ends.
std::vector<std::size_t> OutlineOffsets(const Bytes& font) {
    const std::size_t offsets = TableAt(font, "loca");
    const bool isLong = U16(font, TableAt(font, "head") + 50) == 1;
    std::vector<std::size_t> starts;
    for (std::size_t glyph = 0; glyph <= U16(font, TableAt(font, "maxp") + 4); ++glyph)
        starts.push_back(isLong ? U32(font, offsets + 4 * glyph) : 2 * U16(font, offsets + 2 * glyph));
    return starts;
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
        {"a version that no reader knows", [](Bytes& bytes) { bytes[3] ^= 0x02; }},
        {"a collection of fonts", [](Bytes& bytes) { std::memcpy(bytes.data(), "ttcf", 4); }},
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
        {&Main(), "no height between the descent and the ascent",
         [&](Bytes& font) { Put16(font, horizontal(font) + 6, U16(font, horizontal(font) + 4)); }},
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
        {&Fallback(), "a glyph made of others in a way that no reader knows",
         [](Bytes& font) {
             const std::size_t outlines = TableAt(font, "glyf");
             for (const std::size_t start : OutlineOffsets(font)) {
                 if (U16(font, outlines + start) != 0xFFFF) continue;  // -1: made of other glyphs
                 return Put16(font, outlines + start, 0xFFFE);
             }
         }},
        {&Fallback(), "a glyph made of another placed past where a point can be",
         [](Bytes& font) {
             const std::size_t outlines = TableAt(font, "glyf");
             for (const std::size_t start : OutlineOffsets(font)) {
                 const std::size_t at = outlines + start;
                 // Made of other glyphs, the first placed by an offset of 16 bits.
                 if (U16(font, at) != 0xFFFF || (U16(font, at + 10) & 1) == 0) continue;
                 return Put16(font, at + 14, 0x7FFF);
             }
             throw std::logic_error("no glyph placed by a long offset");
         }},
        {&Fallback(), "a glyph that reaches past the box about every glyph",
         [](Bytes& font) {
             const std::size_t head = TableAt(font, "head");
             const std::size_t start = TableAt(font, "glyf") + OutlineOffsets(font)[1];
             Put16(font, start + 8, U16(font, head + 42) + 1);
         }},
        {&Fallback(), "a glyph whose box is narrower than nothing",
         [](Bytes& font) {
             const std::size_t start = TableAt(font, "glyf") + OutlineOffsets(font)[1];
             Put16(font, start + 6, U16(font, start + 2) - 1);
         }},
        {&Main(), "a box about every glyph far taller than the lines",
         [](Bytes& font) { Put16(font, TableAt(font, "head") + 42, 0x7FFF); }},
        {&Main(), "a character map that ends short of the last character",
         [](Bytes& font) {
             const std::size_t map = TableAt(font, "cmap");
             std::size_t chosen = 0;
             for (std::size_t record = map + 4; record < map + 4 + 8 * U16(font, map + 2); record += 8)
                 if (U16(font, record) == 3 && U16(font, record + 2) == 1) chosen = map + U32(font, record + 4);
             const std::size_t segments = U16(font, chosen + 6) / 2;
             // The last segment, of the character 0xFFFF alone, made the one of 0xFFFE, which still names no glyph.
             const std::size_t last = 2 * (segments - 1);
             Put16(font, chosen + 14 + last, 0xFFFE);
             Put16(font, chosen + 16 + 2 * segments + last, 0xFFFE);
             Put16(font, chosen + 16 + 4 * segments + last, 2);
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

/// Both faces, one of them damaged, in a folder that the fonts are taken from while it lives.
class DamagedFonts {
public:
    DamagedFonts(std::string_view damaged, const std::function<void(Bytes&)>& damage) {
        char name[] = "/tmp/bannerhold-fonts-XXXXXX";
        if (mkdtemp(name) == nullptr) throw std::runtime_error("no folder for the fonts");
        _folder = name;
        for (const std::string_view font : {Font::kMainFile, Font::kFallbackFile}) {
            Bytes bytes = ReadFontFile(font);
            if (font == damaged) damage(bytes);
            std::ofstream(_folder / font, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        setenv(kFontFolderVariable, _folder.c_str(), 1);
    }
    ~DamagedFonts() {
        unsetenv(kFontFolderVariable);
        std::filesystem::remove_all(_folder);
    }
    DamagedFonts(const DamagedFonts&) = delete;
    DamagedFonts& operator=(const DamagedFonts&) = delete;

    const std::filesystem::path& Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
};

TEST_F(FontCheckTest, FontsShapedToCostTheReaderWhatNoRealFontDoesAreRefused) {
    using namespace FontShapes;
    const struct {
        const char* what;
        Bytes refused;
        Bytes taken;  ///< the same shape, a little short of the bound
    } cases[] = {
        // The reader calls itself for each part, and ran out of its stack on the long chain.
        {"a chain of 65,534 glyphs, each made of the one before", CompoundChain(65'534), CompoundChain(16)},
        {"a chain of 17 glyphs, a part deeper than the reader may go", CompoundChain(17), CompoundChain(16)},
        // The reader copies the points of the parts before at each part, which costs the cube of the parts.
        {"two levels of 400 parts", PartFan(2, 400), PartFan(2, 10)},
        {"two levels of 100 parts", PartFan(2, 100), PartFan(2, 10)},
        {"one glyph of 5,000 parts", PartFan(1, 5'000), PartFan(1, 100)},
        {"two parts of 10,000 points each", PartFan(1, 2, 10'000), PartFan(1, 2, 8'000)},
        // Its points come back near 0, and the zero control point of its move and lines to almost twice 32,767.
        {"a part whose move is placed past 16 bits", ScaledMove(32'767, 32'767), ScaledMove(16'000, 32'767)},
        // The check's walk took half a second on the first, and grows as the calls to the power of the depth.
        {"subroutines that call the next 3 times over, 10 deep", SubroutineFan(3, 10), SubroutineFan(2, 3)},
        // Each glyph walks 29,525 steps, or 7,681; the table is large enough for the walks of all of them.
        {"a glyph that walks more steps than any real glyph", SubroutineFan(3, 8, 400'000),
         SubroutineFan(2, 10, 400'000)},
        // 7,681 steps for each of the 95 glyphs, which a table of 1 kB does not pay for, and one of 100 kB does.
        {"glyphs that walk more steps together than their table's size", SubroutineFan(2, 10),
         SubroutineFan(2, 10, 100'000)},
        // 13,315 steps for each of the 95 glyphs, or 9,844: however large the table, which paid for a walk as long as
        // its size in padding.
        {"glyphs that walk more steps together than any table pays for", SubroutineFan(4, 6, 200'000),
         SubroutineFan(3, 7, 200'000)},
        // The check took 16.7 s on the first, and the reader 6.1 s on each pair of characters.
        {"32,000 lookups, each of the same 32,000 pair adjustments", PairAdjustments(32'000, 32'000),
         PairAdjustments(8, 32)},
        {"more pair adjustments than the reader may walk for a pair", PairAdjustments(1, 257), PairAdjustments(1, 256)},
        {"more lookups than the reader may walk for a pair", PairAdjustments(1'025, 0), PairAdjustments(1'024, 0)},
        {"pair adjustments that cover more glyphs than the check may walk", PairAdjustments(1, 256, 1'024),
         PairAdjustments(1, 256, 1'000)},
        // Points cost the check their reading, and cost almost no bytes where their flags repeat.
        {"33 glyphs of 16,384 points, which are more points than all the glyphs may have", HeapedPoints(33, 16'384),
         HeapedPoints(32, 16'384)},
    };
    for (const auto& [what, refused, taken] : cases) {
        EXPECT_FALSE(IsReadableFont(refused)) << what;
        EXPECT_TRUE(IsReadableFont(taken)) << what << ", short of the bound";
    }
}

TEST_F(FontCheckTest, TheShapesShortOfTheBoundsAreDrawn) {
    using namespace FontShapes;
    const struct {
        const char* what;
        std::function<Bytes()> make;
    } cases[] = {
        {"a chain", [] { return CompoundChain(16); }},
        {"a fan of parts", [] { return PartFan(2, 10); }},
        {"a part scaled almost twice", [] { return ScaledMove(16'000, 32'767); }},
        {"a fan of subroutines", [] { return SubroutineFan(2, 3); }},
        {"glyphs of many points", [] { return HeapedPoints(128, 4'096); }},
        {"pair adjustments that a pair walks", [] { return PairAdjustments(1, 256, 1'000); }},
    };
    for (const auto& [what, make] : cases) {
        const DamagedFonts fonts(Font::kMainFile, [make = make](Bytes& font) { font = make(); });
        const Font font;
        EXPECT_TRUE(font.Bake('H').has_value()) << what;
        EXPECT_GT(font.Advance('H', 'H'), 0) << what;
    }
}

TEST_F(FontCheckTest, ACharacterThatCostsFarMoreToDrawThanAnyShippedOneIsLeftOut) {
    // A round 4.9 ems across: of 16,000 points it took 11.4 s to bake, of 500 it costs a little less than the bound.
    for (const auto& [points, drawn] : {std::pair{16'000U, false}, std::pair{500U, true}}) {
        const DamagedFonts fonts(Font::kMainFile,
                                 [points = points](Bytes& font) { font = FontShapes::LargeRound(points); });
        const Font font;
        EXPECT_TRUE(font.Bake('H').has_value()) << points;
        EXPECT_EQ(font.Bake('O').has_value(), drawn) << points;
    }
}

TEST_F(FontCheckTest, AFontThatCannotBeUsedIsNamedWholeOnOneLine) {
    const Playtest::TemporaryFolder temporary;
    // The fonts' folder may be any that the variable names, with a quote or a line break in its name.
    const std::filesystem::path folder = temporary.Path() / "my \"fonts\"\n";
    std::filesystem::create_directory(folder);
    std::ofstream(folder / "empty.ttf").flush();
    std::ofstream(folder / "cut.ttf", std::ios::binary).write(reinterpret_cast<const char*>(Fallback().data()), 100);
    std::filesystem::create_directory(folder / "folder.ttf");
    std::filesystem::create_symlink("/dev/null", folder / "nothing.ttf");
    // A pipe that nothing writes to, which would hold a reader that waits for it for good.
    ASSERT_EQ(mkfifo((folder / "pipe.ttf").c_str(), 0600), 0);
    std::filesystem::create_symlink("loop-b.ttf", folder / "loop-a.ttf");
    std::filesystem::create_symlink("loop-a.ttf", folder / "loop-b.ttf");
    // A byte more than the most that is read, and none of it on the disk.
    std::ofstream(folder / "large.ttf").flush();
    std::filesystem::resize_file(folder / "large.ttf", (std::uintmax_t{64} << 20) + 1);
    const std::string named = temporary.Path().string() + R"(/my \"fonts\"\n/)";
    setenv(kFontFolderVariable, folder.c_str(), 1);
    const struct {
        const char* file;
        std::string why;
    } cases[] = {
        {"absent.ttf", ": there is no such file"},
        {"empty.ttf", ": it is empty"},
        {"cut.ttf", ""},
        {"folder.ttf", ": it is a folder"},
        {"nothing.ttf", ": it is a device, not a file"},
        {"pipe.ttf", ": it is a named pipe, not a file"},
        {"loop-a.ttf", ": it is a link that leads round in a circle"},
        {"large.ttf", ": it is larger than 64 MB"},
    };
    for (const auto& [file, why] : cases) {
        EXPECT_THAT([file = file] { ReadFontFile(file); },
                    ThrowsMessage<std::runtime_error>("\"" + named + file + "\" is not a usable font" + why));
    }
    unsetenv(kFontFolderVariable);
}

TEST_F(FontCheckTest, AFontThatCannotBeUsedIsRefusedInTheOneErrorThatNamesIt) {
    const struct {
        std::string_view font;
        const char* what;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {Font::kFallbackFile, "cut to a twentieth", [](Bytes& font) { font.resize(font.size() / 20); }},
        {Font::kMainFile, "cut to 30%", [](Bytes& font) { font.resize(font.size() * 3 / 10); }},
        {Font::kFallbackFile, "every glyph a unit high, so that the capital is tiny beside the font's box",
         [](Bytes& font) {
             const std::size_t outlines = TableAt(font, "glyf");
             const std::vector<std::size_t> starts = OutlineOffsets(font);
             for (std::size_t glyph = 0; glyph + 1 < starts.size(); ++glyph) {
                 if (starts[glyph] == starts[glyph + 1]) continue;
                 Put16(font, outlines + starts[glyph] + 8, U16(font, outlines + starts[glyph] + 4) + 1);
             }
             Resum(font);
         }},
        // Which the reader would have run out of its stack on, drawing the capital.
        {Font::kMainFile, "a chain of 65,534 glyphs, each made of the one before",
         [](Bytes& font) { font = FontShapes::CompoundChain(65'534); }},
    };
    for (const auto& [damaged, what, damage] : cases) {
        const DamagedFonts fonts(damaged, damage);
        const std::string expected = Quoted((fonts.Folder() / damaged).string()) + " is not a usable font";
        // The interface's type, and the console's, which reads the same file as the fallback.
        EXPECT_THAT([] { const Font font; }, testing::ThrowsMessage<std::runtime_error>(testing::StrEq(expected)))
            << what;
    }
    for (const std::string_view cut : {Font::kMainFile, Font::kFallbackFile}) {
        const DamagedFonts fonts(cut, [](Bytes& font) { font.resize(font.size() / 2); });
        EXPECT_THAT([&cut] { ReadFontFile(cut); },
                    testing::ThrowsMessage<std::runtime_error>(testing::EndsWith(" is not a usable font")));
    }
    EXPECT_NO_THROW(const Font font) << "the shipped fonts are taken again";
}

}  // namespace
}  // namespace Engine
