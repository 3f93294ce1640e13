#include "tools/font_shapes/font_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace FontShapes {
namespace {

constexpr unsigned kFirstPrintable = 32;
constexpr unsigned kPrintables = 95;

/// Big-endian values, appended.
class Writer {
public:
    Writer& U8(unsigned value) {
        _bytes.push_back(static_cast<unsigned char>(value));
        return *this;
    }
    Writer& U16(unsigned value) { return U8(value >> 8).U8(value & 0xFF); }
    Writer& S16(int value) { return U16(static_cast<unsigned>(value) & 0xFFFF); }
    Writer& U32(std::uint32_t value) { return U16(value >> 16).U16(value & 0xFFFF); }
    Writer& Append(const Bytes& bytes) {
        _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }

    std::size_t Size() const { return _bytes.size(); }
    const Bytes& Done() const { return _bytes; }

private:
    Bytes _bytes;
};

struct Box {
    int xMin = 0;
    int yMin = 0;
    int xMax = 0;
    int yMax = 0;

    void To(Writer& writer) const { writer.S16(xMin).S16(yMin).S16(xMax).S16(yMax); }
};

std::uint32_t SumOf(const Bytes& table) {
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at < table.size(); at += 4) {
        std::uint32_t word = 0;
        for (std::size_t i = at; i < at + 4; ++i) word = word << 8 | (i < table.size() ? table[i] : 0U);
        sum += word;
    }
    return sum;
}

/// A font of these tables, each with its sum, in the order of their tags.
Bytes Assemble(std::uint32_t version, const std::map<std::string, Bytes>& tables) {
    const auto count = static_cast<unsigned>(tables.size());
    unsigned range = 1;
    unsigned steps = 0;
    while (2 * range <= count) range *= 2, ++steps;
    Writer font;
    font.U32(version).U16(count).U16(16 * range).U16(steps).U16(16 * (count - range));
    std::uint32_t at = 12 + 16 * count;
    for (const auto& [tag, table] : tables) {
        for (const char letter : tag) font.U8(static_cast<unsigned char>(letter));
        font.U32(SumOf(table)).U32(at).U32(static_cast<std::uint32_t>(table.size()));
        at += (static_cast<std::uint32_t>(table.size()) + 3) & ~3U;
    }
    for (const auto& [tag, table] : tables) {
        font.Append(table);
        while (font.Size() % 4 != 0) font.U8(0);
    }
    return font.Done();
}

/// The tables that every font has: its header, its lines, its metrics, its count of glyphs and a map from the printable
/// characters to `glyphOf` them.
std::map<std::string, Bytes> CommonTables(unsigned glyphs, const Box& whole,
                                          const std::function<unsigned(unsigned code)>& glyphOf) {
    if (glyphs > 0xFFFF) throw std::invalid_argument("a font has at most 65,535 glyphs");
    Writer head;
    head.U32(0x00010000).U32(0x00010000).U32(0).U32(0x5F0F3CF5).U16(0).U16(1000);
    for (int i = 0; i < 4; ++i) head.U32(0);  // made and changed
    whole.To(head);
    head.U16(0).U16(8).S16(2).S16(1).S16(0);  // the style, the smallest size, the direction, long offsets

    // The console divides by the height of a line, and the check wants the box about every glyph of a size with it.
    const int descent = -(std::max(whole.xMax - whole.xMin, whole.yMax - whole.yMin) / 8 + 1);
    Writer lines;
    lines.U32(0x00010000).S16(std::max(whole.yMax, 1)).S16(std::min(descent, whole.yMin)).S16(0).U16(1000);
    for (int i = 0; i < 11; ++i) lines.U16(0);
    lines.U16(1);  // one advance for every glyph
    Writer metrics;
    metrics.U16(1000).S16(0);
    for (unsigned glyph = 1; glyph < glyphs; ++glyph) metrics.S16(0);
    Writer maxima;
    maxima.U32(0x00005000).U16(glyphs);

    // One segment of the printable characters, by a list of their glyphs, and the one of 0xFFFF that ends every map.
    Writer map;
    map.U16(4).U16(16 + 8 * 2 + 2 * kPrintables).U16(0).U16(4).U16(4).U16(1).U16(0);
    map.U16(kFirstPrintable + kPrintables - 1).U16(0xFFFF).U16(0).U16(kFirstPrintable).U16(0xFFFF);
    map.S16(0).S16(1).U16(4).U16(0);
    for (unsigned code = kFirstPrintable; code < kFirstPrintable + kPrintables; ++code) map.U16(glyphOf(code));
    Writer characters;
    characters.U16(0).U16(1).U16(3).U16(1).U32(12).Append(map.Done());

    return {{"head", head.Done()},
            {"hhea", lines.Done()},
            {"hmtx", metrics.Done()},
            {"maxp", maxima.Done()},
            {"cmap", characters.Done()}};
}

/// A glyph of one contour through these points, all on the curve.
Bytes SimpleGlyph(const std::vector<std::array<int, 2>>& points) {
    Box box{points[0][0], points[0][1], points[0][0], points[0][1]};
    for (const auto& [x, y] : points) {
        box = {std::min(box.xMin, x), std::min(box.yMin, y), std::max(box.xMax, x), std::max(box.yMax, y)};
    }
    Writer glyph;
    glyph.S16(1);
    box.To(glyph);
    glyph.U16(static_cast<unsigned>(points.size() - 1)).U16(0);
    for (std::size_t i = 0; i < points.size(); ++i) glyph.U8(1);
    for (const std::size_t axis : {0, 1}) {
        int previous = 0;
        for (const auto& point : points) {
            glyph.S16(point[axis] - previous);
            previous = point[axis];
        }
    }
    return glyph.Done();
}

Bytes Square(int x, int y, int side) {
    return SimpleGlyph({{{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}}});
}

/// A figure of that many points on a circle, clockwise.
Bytes Round(int side, unsigned points) {
    constexpr double kTurn = 6.283185307179586;
    std::vector<std::array<int, 2>> corners;
    for (unsigned i = 0; i < points; ++i) {
        const double angle = -kTurn * i / points;
        const auto at = [side](double share) { return static_cast<int>(std::lround(side * (1 + share) / 2)); };
        corners.push_back({at(std::cos(angle)), at(std::sin(angle))});
    }
    return SimpleGlyph(corners);
}

struct Placed {
    unsigned glyph = 0;
    int dx = 0;
    int dy = 0;
    unsigned scale = 0;  ///< In sixteen-thousandths; none if 0.
};

Bytes CompoundGlyph(const Box& box, const std::vector<Placed>& parts) {
    Writer glyph;
    glyph.S16(-1);
    box.To(glyph);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Placed& part = parts[i];
        // Offsets of 16 bits, and a scale, and more parts to come.
        const unsigned flags = 1 | 2 | (part.scale != 0 ? 8 : 0) | (i + 1 < parts.size() ? 32 : 0);
        glyph.U16(flags).U16(part.glyph).S16(part.dx).S16(part.dy);
        if (part.scale != 0) glyph.U16(part.scale);
    }
    return glyph.Done();
}

/// A font of these outlines, glyph 0 being an empty one before them, in which every printable character names the last
/// unless `glyphOf` says otherwise.
Bytes TrueType(const std::vector<Bytes>& outlines, const Box& whole,
               std::function<unsigned(unsigned code)> glyphOf = nullptr, std::map<std::string, Bytes> more = {}) {
    Writer offsets;
    Writer glyf;
    offsets.U32(0);
    for (const Bytes& outline : outlines) {
        offsets.U32(static_cast<std::uint32_t>(glyf.Size()));
        glyf.Append(outline);
        while (glyf.Size() % 4 != 0) glyf.U8(0);
    }
    offsets.U32(static_cast<std::uint32_t>(glyf.Size()));
    const auto last = static_cast<unsigned>(outlines.size());
    if (!glyphOf) glyphOf = [last](unsigned /*code*/) { return last; };
    std::map<std::string, Bytes> tables = CommonTables(last + 1, whole, glyphOf);
    tables.emplace("loca", offsets.Done());
    tables.emplace("glyf", glyf.Done());
    tables.merge(more);
    return Assemble(0x00010000, tables);
}

/// An index of the compact outlines, with offsets of four bytes.
Bytes CffIndex(const std::vector<Bytes>& items) {
    Writer index;
    index.U16(static_cast<unsigned>(items.size()));
    if (items.empty()) return index.Done();
    index.U8(4);
    std::uint32_t at = 1;
    index.U32(at);
    for (const Bytes& item : items) index.U32(at += static_cast<std::uint32_t>(item.size()));
    for (const Bytes& item : items) index.Append(item);
    return index.Done();
}

/// A number of a program, as one byte where it can be.
void Number(Writer& program, int value) {
    if (value >= -107 && value <= 107) {
        program.U8(static_cast<unsigned>(value + 139));
    } else {
        program.U8(28).S16(value);
    }
}

}  // namespace

Bytes CompoundChain(unsigned length) {
    constexpr int kSide = 700;
    std::vector<Bytes> outlines{Square(0, 0, kSide)};
    for (unsigned glyph = 2; glyph <= length; ++glyph)
        outlines.push_back(CompoundGlyph({0, 0, kSide, kSide}, {{.glyph = glyph - 1}}));
    return TrueType(outlines, {0, 0, kSide, kSide});
}

Bytes PartFan(unsigned levels, unsigned parts, unsigned points) {
    constexpr int kSide = 700;
    std::vector<Bytes> outlines{points == 4 ? Square(0, 0, kSide) : Round(kSide, points)};
    for (unsigned glyph = 2; glyph <= levels + 1; ++glyph)
        outlines.push_back(CompoundGlyph({0, 0, kSide, kSide}, std::vector<Placed>(parts, {.glyph = glyph - 1})));
    return TrueType(outlines, {0, 0, kSide, kSide});
}

Bytes HeapedPoints(unsigned glyphs, unsigned points) {
    if (points < 4) throw std::invalid_argument("a square has four corners");
    constexpr int kSide = 700;
    Writer glyph;
    glyph.S16(1);
    Box{0, 0, kSide, kSide}.To(glyph);
    glyph.U16(points - 1).U16(0);
    for (int corner = 0; corner < 4; ++corner) glyph.U8(1);  // on the curve, each step in 16 bits
    // The rest on the curve, where the point before is: their flags repeated, and no step written for them.
    constexpr unsigned kSame = 1 | 8 | 16 | 32;
    for (unsigned left = points - 4; left > 0;) {
        const unsigned run = std::min(left, 256U);
        glyph.U8(kSame).U8(run - 1);
        left -= run;
    }
    for (const int step : {0, 0, kSide, 0}) glyph.S16(step);
    for (const int step : {0, kSide, 0, -kSide}) glyph.S16(step);
    return TrueType(std::vector<Bytes>(glyphs, glyph.Done()), {0, 0, kSide, kSide});
}

Bytes LargeRound(unsigned points) {
    constexpr int kCapital = 100;
    constexpr int kSide = 7 * kCapital;
    return TrueType({Square(0, 0, kCapital), Round(kSide, points)}, {0, 0, kSide, kSide},
                    [](unsigned code) { return code == 'H' ? 1U : 2U; });
}

Bytes PairAdjustments(unsigned lookups, unsigned adjustments, unsigned covered) {
    if (lookups > 32'000 || adjustments > 32'000 || covered > 32'000 || covered == 0) {
        throw std::invalid_argument("the table's offsets are of 16 bits");
    }
    Writer table;
    table.U16(1).U16(0).U16(0).U16(0).U16(10);  // a version, no scripts or features, and the lookups
    table.U16(lookups);
    for (unsigned i = 0; i < lookups; ++i) table.U16(2 + 2 * lookups);
    table.U16(2).U16(0).U16(adjustments);  // pair adjustments
    for (unsigned i = 0; i < adjustments; ++i) table.U16(6 + 2 * adjustments);
    // Pairs listed by their first glyph, the advance alone adjusted, and a set of no pairs for each covered glyph.
    const unsigned coverageAt = 10 + 2 * covered;
    table.U16(1).U16(coverageAt).U16(4).U16(0).U16(covered);
    for (unsigned i = 0; i < covered; ++i) table.U16(coverageAt + 10);
    table.U16(2).U16(1).U16(0).U16(covered - 1).U16(0);  // one range of glyphs from the first
    table.U16(0);
    constexpr int kSide = 700;
    return TrueType({Square(0, 0, kSide)}, {0, 0, kSide, kSide}, nullptr, {{"GPOS", table.Done()}});
}

Bytes ScaledMove(int offset, int scale) {
    // Tall, so that the font's box is of a size with its capital.
    constexpr int kSide = 100;
    constexpr int kHeight = 8000;
    const float factor = static_cast<float>(scale) / 16384.0f;
    const int x = static_cast<int>(std::lround(-static_cast<float>(offset) / factor));
    std::vector<Bytes> outlines{SimpleGlyph({{{x, 0}, {x, kHeight}, {x + kSide, kHeight}, {x + kSide, 0}}})};
    const int placedTop = static_cast<int>(factor * factor * kHeight) + 1;
    const int placedRight =
        static_cast<int>(factor * (factor * static_cast<float>(x + kSide) + static_cast<float>(offset))) + 1;
    const Box placed{-kSide, 0, std::max(placedRight, kSide), placedTop};
    outlines.push_back(CompoundGlyph(placed, {{.glyph = 1, .dx = offset, .scale = static_cast<unsigned>(scale)}}));
    return TrueType(outlines, {std::min(x, placed.xMin), 0, placed.xMax, std::max(kHeight, placedTop)});
}

Bytes SubroutineFan(unsigned calls, unsigned depth, unsigned padding) {
    constexpr int kSide = 100;
    // Subroutines are named by their number less 107, in an index as small as this.
    constexpr int kBias = 107;
    constexpr unsigned kCall = 0x1D;
    std::vector<Bytes> subroutines;
    for (unsigned level = 0; level < depth; ++level) {
        Writer program;
        if (level + 1 < depth) {
            for (unsigned call = 0; call < calls; ++call) {
                Number(program, static_cast<int>(level + 1) - kBias);
                program.U8(kCall);
            }
        } else {
            for (const int step : {kSide, 0, 0, kSide, -kSide, 0, 0, -kSide}) Number(program, step);
            program.U8(0x05);  // lines
        }
        subroutines.push_back(program.U8(0x0B).Done());  // and back
    }
    if (padding > 0) subroutines.emplace_back(padding, 0x0B);
    std::vector<Bytes> outlines{Bytes{0x0E}};  // glyph 0 ends at once
    for (unsigned glyph = 1; glyph <= kPrintables; ++glyph) {
        Writer program;
        Number(program, 0);
        Number(program, 0);
        program.U8(0x15);  // a move
        Number(program, -kBias);
        outlines.push_back(program.U8(kCall).U8(0x0E).Done());
    }

    const Bytes name{'F', 'a', 'n'};
    const Bytes strings = CffIndex({});
    const Bytes global = CffIndex(subroutines);
    // The top dictionary says where the outlines start, as a number of five bytes, whose size is known beforehand.
    constexpr std::size_t kHeader = 4;
    const std::size_t topSize = 2 + 1 + 8 + 6;
    const std::size_t outlinesAt = kHeader + CffIndex({name}).size() + topSize + strings.size() + global.size();
    Writer top;
    top.U8(29).U32(static_cast<std::uint32_t>(outlinesAt)).U8(17);
    Writer cff;
    cff.U8(1).U8(0).U8(kHeader).U8(4);
    cff.Append(CffIndex({name})).Append(CffIndex({top.Done()})).Append(strings).Append(global);
    if (cff.Size() != outlinesAt) throw std::logic_error("the top dictionary is not where it was counted");
    cff.Append(CffIndex(outlines));

    std::map<std::string, Bytes> tables =
        CommonTables(kPrintables + 1, {0, 0, kSide, kSide}, [](unsigned code) { return code - kFirstPrintable + 1; });
    tables.emplace("CFF ", cff.Done());
    return Assemble(0x4F54544F, tables);
}

}  // namespace FontShapes
