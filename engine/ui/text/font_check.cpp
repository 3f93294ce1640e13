#include "engine/ui/text/font_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {
namespace {

/// Thrown by a read outside what is checked, or at anything that the reader would take badly.
struct Damaged {};

void Require(bool holds) {
    if (!holds) throw Damaged{};
}

/// A stretch of the file, read big-endian, which refuses every read that leaves it.
class Stretch {
public:
    Stretch(std::span<const unsigned char> bytes, std::uint64_t offset, std::uint64_t length) : _bytes(bytes) {
        Require(offset <= bytes.size() && length <= bytes.size() - offset);
        _bytes = bytes.subspan(offset, length);
    }

    std::uint64_t Length() const { return _bytes.size(); }
    std::span<const unsigned char> Bytes() const { return _bytes; }

    void Need(std::uint64_t at, std::uint64_t count) const { Require(at <= Length() && count <= Length() - at); }

    /// A part of this stretch.
    Stretch Part(std::uint64_t at, std::uint64_t length) const {
        Need(at, length);
        return {_bytes, at, length};
    }

    unsigned U8(std::uint64_t at) const {
        Need(at, 1);
        return _bytes[at];
    }
    unsigned U16(std::uint64_t at) const { return U8(at) << 8 | U8(at + 1); }
    int S16(std::uint64_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::uint64_t at) const { return std::uint32_t{U16(at)} << 16 | U16(at + 2); }

private:
    std::span<const unsigned char> _bytes;
};

struct Table {
    std::uint32_t sum = 0;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

/// The tables by their tags, the first of each as the reader finds it.
std::map<std::string_view, Table> ReadDirectory(const Stretch& file, std::span<const unsigned char> bytes) {
    const unsigned count = file.U16(4);
    file.Need(12, 16 * std::uint64_t{count});
    std::map<std::string_view, Table> tables;
    for (unsigned i = 0; i < count; ++i) {
        const std::uint64_t at = 12 + 16 * std::uint64_t{i};
        const std::string_view tag(reinterpret_cast<const char*>(bytes.data() + at), 4);
        const Table table{file.U32(at + 4), file.U32(at + 8), file.U32(at + 12)};
        file.Need(table.offset, table.length);
        tables.emplace(tag, table);
    }
    return tables;
}

/// The sum of the table's big-endian words, with the file's own checksum left out of "head". Bytes missing from the
/// last word count as zeros.
std::uint32_t SumOf(const Stretch& table, bool isHead) {
    const std::span<const unsigned char> bytes = table.Bytes();
    const auto word = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | (i < bytes.size() ? bytes[i] : 0U);
        return value;
    };
    std::uint32_t sum = 0;
    std::size_t at = 0;
    for (; at + 4 <= bytes.size(); at += 4) {
        sum += std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
               bytes[at + 3];
    }
    if (at < bytes.size()) sum += word(at);
    if (isHead && bytes.size() > 8) sum -= word(8);
    return sum;
}

/// The character map that the reader picks, the last of those it understands, with room for each of its lookups. The
/// reader gives a glyph's metrics without asking whether the font has it, so each glyph named must be one of the
/// font's.
void CheckCharacterMap(const Stretch& cmap, unsigned glyphs) {
    const unsigned records = cmap.U16(2);
    std::optional<std::uint32_t> chosen;
    for (unsigned i = 0; i < records; ++i) {
        const std::uint64_t record = 4 + 8 * std::uint64_t{i};
        const unsigned platform = cmap.U16(record);
        const unsigned encoding = cmap.U16(record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = cmap.U32(record + 4);
    }
    if (!chosen) return;  // which the reader refuses itself
    const std::uint64_t map = *chosen;
    const unsigned format = cmap.U16(map);
    const auto name = [glyphs](std::uint64_t glyph) { Require(glyph < glyphs); };
    if (format == 0) {
        const unsigned length = cmap.U16(map + 2);
        for (std::uint64_t at = map + 6; at < map + length; ++at) name(cmap.U8(at));
    } else if (format == 6) {
        const unsigned count = cmap.U16(map + 8);
        for (unsigned i = 0; i < count; ++i) name(cmap.U16(map + 10 + 2 * std::uint64_t{i}));
    } else if (format == 4) {
        const unsigned segments = cmap.U16(map + 6) >> 1;
        Require(segments > 0);
        // The reader's search trusts these three to agree with the number of segments, and the segments to be in order.
        unsigned range = 1;
        unsigned steps = 0;
        while (2 * range <= segments) range *= 2, ++steps;
        Require(cmap.U16(map + 8) >> 1 == range && cmap.U16(map + 10) == steps &&
                cmap.U16(map + 12) >> 1 == segments - range);
        cmap.Need(map, 16 + 8 * std::uint64_t{segments});
        std::optional<unsigned> previous;
        for (unsigned i = 0; i < segments; ++i) {
            const unsigned last = cmap.U16(map + 14 + 2 * i);
            const unsigned first = cmap.U16(map + 16 + 2 * segments + 2 * i);
            const unsigned delta = cmap.U16(map + 16 + 4 * segments + 2 * i);
            const std::uint64_t rangeAt = map + 16 + 6 * std::uint64_t{segments} + 2 * i;
            const unsigned rangeOffset = cmap.U16(rangeAt);
            Require(first <= last && (!previous || *previous < first));
            previous = last;
            // The older reader of the console's widgets stops the program where a character lies past every segment.
            Require(i + 1 < segments || last == 0xFFFF);
            for (unsigned code = first; code <= last; ++code) {
                name(rangeOffset == 0 ? (code + delta) & 0xFFFF : cmap.U16(rangeAt + rangeOffset + 2 * (code - first)));
            }
        }
    } else {
        Require(format == 12 || format == 13);
        const std::uint32_t groups = cmap.U32(map + 12);
        cmap.Need(map, 16 + 12 * std::uint64_t{groups});
        for (std::uint32_t i = 0; i < groups; ++i) {
            const std::uint64_t group = map + 16 + 12 * std::uint64_t{i};
            const std::uint32_t first = cmap.U32(group);
            const std::uint32_t last = cmap.U32(group + 4);
            if (first <= last) name(cmap.U32(group + 8) + (format == 12 ? std::uint64_t{last - first} : 0));
        }
    }
}

/// The box about every glyph, in the font's units, as its header gives it.
struct Box {
    int xMin = 0;
    int yMin = 0;
    int xMax = 0;
    int yMax = 0;

    static Box At(const Stretch& stretch, std::uint64_t at) {
        return {stretch.S16(at), stretch.S16(at + 2), stretch.S16(at + 4), stretch.S16(at + 6)};
    }
    bool Holds(const Box& inner) const {
        return inner.xMin >= xMin && inner.yMin >= yMin && inner.xMax <= xMax && inner.yMax <= yMax;
    }
    void Take(int x, int y) {
        xMin = std::min(xMin, x), yMin = std::min(yMin, y), xMax = std::max(xMax, x), yMax = std::max(yMax, y);
    }
    static Box Nothing() { return {INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN}; }
};

/// What the reader makes of a glyph, and what that costs it.
struct Drawn {
    /// About every value that the reader keeps of the glyph's points: each point, and the zero control point that it
    /// gives each move and line. Nothing for a glyph without points.
    std::optional<Box> box;
    /// Once its parts are placed.
    std::uint64_t points = 0;
    /// Each glyph that the reader visits, each point that it makes, and each point that it copies as it joins a part to
    /// those before it.
    std::uint64_t work = 1;
    /// How many times the reader calls itself for the glyph's parts, and theirs.
    int depth = 0;
};

/// The deepest that the reader may call itself for the parts of a compound glyph.
constexpr int kDeepest = 16;
/// The most points that a glyph may come to once its parts are placed, and the most work that the reader may spend on
/// one: far above any real font's (DejaVu's faces come to at most 852 points, and 853 of that work).
constexpr std::uint64_t kMostPoints = 16'384;
constexpr std::uint64_t kMostWork = 65'536;
/// The most points that the simple glyphs of a font may have together, which bounds the check's own work on them:
/// DejaVu's bold face has 122,977.
constexpr std::uint64_t kMostPointsInAll = 524'288;

/// An outline of the glyph table: its contours' points, or the glyphs that it is made of.
Drawn CheckSimpleGlyph(const Stretch& glyph, int contours) {
    glyph.Need(0, 12 + 2 * std::uint64_t(contours));
    unsigned previous = 0;
    for (int i = 0; i < contours; ++i) {
        const unsigned end = glyph.U16(10 + 2 * std::uint64_t(i));
        Require(i == 0 || end > previous);
        previous = end;
    }
    const unsigned points = previous + 1;
    // Before its points are read, so that the check's own work on a glyph is bounded too.
    Require(points <= kMostPoints);
    std::uint64_t at = 12 + 2 * std::uint64_t(contours) + glyph.U16(10 + 2 * std::uint64_t(contours));
    std::vector<unsigned> flags(points);
    unsigned repeats = 0;
    unsigned flag = 0;
    for (unsigned& each : flags) {
        if (repeats == 0) {
            flag = glyph.U8(at++);
            if ((flag & 8) != 0) repeats = glyph.U8(at++);
        } else {
            --repeats;
        }
        each = flag;
    }
    std::vector<int> xs;
    xs.reserve(points);
    Box box = Box::Nothing();
    box.Take(0, 0);
    for (const auto& [shortBit, sameBit] : {std::pair{2U, 16U}, std::pair{4U, 32U}}) {
        std::int32_t value = 0;
        for (std::size_t i = 0; i < flags.size(); ++i) {
            const unsigned each = flags[i];
            if ((each & shortBit) != 0) {
                const int step = static_cast<int>(glyph.U8(at++));
                value += (each & sameBit) != 0 ? step : -step;
            } else if ((each & sameBit) == 0) {
                value += glyph.S16(at);
                at += 2;
            }
            const int kept = static_cast<std::int16_t>(value);
            if (shortBit == 2)
                xs.push_back(kept);
            else
                box.Take(xs[i], kept);
        }
    }
    glyph.Need(0, at);
    // A last contour of one point off the curve makes the reader look one point past the glyph.
    const bool lastIsAlone =
        contours == 1 ? points == 1 : glyph.U16(10 + 2 * std::uint64_t(contours - 2)) + 2 == points;
    Require(!lastIsAlone || (flags.back() & 1) != 0);
    return {.box = box, .points = points, .work = 1 + std::uint64_t{points}};
}

/// A glyph placed in a compound glyph: x' = scaleX (xx x + yx y + dx), y' = scaleY (xy x + yy y + dy), in floats, as
/// the reader places it.
struct Part {
    unsigned glyph = 0;
    std::array<float, 6> matrix{1, 0, 0, 1, 0, 0};

    /// The box about the part's points, or nothing where one of them would not fit the reader's 16 bits.
    std::optional<Box> Place(const Box& box) const {
        const auto& [xx, xy, yx, yy, dx, dy] = matrix;
        const float scaleX = std::sqrt(xx * xx + xy * xy);
        const float scaleY = std::sqrt(yx * yx + yy * yy);
        Box placed = Box::Nothing();
        for (const int x : {box.xMin, box.xMax}) {
            for (const int y : {box.yMin, box.yMax}) {
                const float newX = scaleX * (xx * static_cast<float>(x) + yx * static_cast<float>(y) + dx);
                const float newY = scaleY * (xy * static_cast<float>(x) + yy * static_cast<float>(y) + dy);
                // A little inside the range, for the rounding of the points between the corners.
                constexpr float kMost = INT16_MAX - 1;
                if (!(std::fabs(newX) < kMost && std::fabs(newY) < kMost)) return std::nullopt;
                placed.Take(static_cast<int>(newX), static_cast<int>(newY));
            }
        }
        return placed;
    }
};

/// The glyphs of which a compound glyph is made.
std::vector<Part> CheckCompoundGlyph(const Stretch& glyph) {
    std::vector<Part> parts;
    std::uint64_t at = 10;
    const auto fraction = [&glyph](std::uint64_t where) { return static_cast<float>(glyph.S16(where)) / 16384.0f; };
    for (bool more = true; more;) {
        const unsigned flags = glyph.U16(at);
        Part part{.glyph = glyph.U16(at + 2)};
        Require((flags & 2) != 0);  // parts placed by matching points, which the reader cannot do
        const bool isWide = (flags & 1) != 0;
        part.matrix[4] = static_cast<float>(isWide ? glyph.S16(at + 4) : static_cast<std::int8_t>(glyph.U8(at + 4)));
        part.matrix[5] = static_cast<float>(isWide ? glyph.S16(at + 6) : static_cast<std::int8_t>(glyph.U8(at + 5)));
        at += isWide ? 8 : 6;
        if ((flags & 8) != 0) {
            part.matrix[0] = part.matrix[3] = fraction(at);
            at += 2;
        } else if ((flags & 64) != 0) {
            part.matrix[0] = fraction(at);
            part.matrix[3] = fraction(at + 2);
            at += 4;
        } else if ((flags & 128) != 0) {
            for (std::size_t i = 0; i < 4; ++i) part.matrix[i] = fraction(at + 2 * i);
            at += 8;
        }
        glyph.Need(0, at);
        parts.push_back(part);
        more = (flags & 32) != 0;
    }
    return parts;
}

void CheckGlyphTable(const Stretch& loca, const Stretch& glyf, unsigned format, unsigned glyphs, const Box& whole) {
    Require(format <= 1);
    const auto offset = [&](unsigned glyph) -> std::uint64_t {
        return format == 0 ? 2 * std::uint64_t{loca.U16(2 * std::uint64_t{glyph})} : loca.U32(4 * std::uint64_t{glyph});
    };
    std::vector<std::vector<Part>> parts(glyphs);
    std::vector<std::optional<Drawn>> drawn(glyphs);
    std::uint64_t pointsInAll = 0;
    for (unsigned glyph = 0; glyph < glyphs; ++glyph) {
        const std::uint64_t start = offset(glyph);
        const std::uint64_t end = offset(glyph + 1);
        if (start == end) continue;
        Require(start < end);
        const Stretch outline = glyf.Part(start, end - start);
        outline.Need(0, 10);
        // The console's widgets make each glyph's picture as large as its header's box says, and pack the pictures by
        // their sizes, which must not be negative.
        const Box box = Box::At(outline, 2);
        Require(box.xMin <= box.xMax && box.yMin <= box.yMax && whole.Holds(box));
        const int contours = outline.S16(0);
        // The console's widgets carry an older copy of the reader, which stops the program at any other negative count.
        Require(contours >= -1);
        if (contours > 0) {
            drawn[glyph] = CheckSimpleGlyph(outline, contours);
            pointsInAll += drawn[glyph]->points;
            Require(pointsInAll <= kMostPointsInAll);
        }
        if (contours < 0) parts[glyph] = CheckCompoundGlyph(outline);
    }
    // The reader draws the parts of a compound glyph by calling itself, so they must not loop, nor nest deeply. Each
    // part it draws afresh, and it joins the parts one by one, copying the points of those before: a glyph of many
    // parts of many parts costs it the cube of their number, so the points and the work are bounded too, far above
    // what any real font needs (DejaVu's faces come to at most 852 points, and 853 of that work). And it keeps each
    // point of a compound glyph in 16 bits, where one placed beyond them is past what it means.
    const Drawn nothing;
    std::vector<bool> walking(glyphs, false);
    const auto draw = [&](const auto& self, unsigned glyph, int below) -> const Drawn& {
        if (glyph >= glyphs) return nothing;  // which the reader draws as nothing
        if (parts[glyph].empty() || drawn[glyph]) {
            if (!drawn[glyph]) drawn[glyph] = Drawn{};
            return *drawn[glyph];
        }
        Require(!walking[glyph] && below < kDeepest);
        walking[glyph] = true;
        Drawn joined;
        for (const Part& part : parts[glyph]) {
            const Drawn& drawnPart = self(self, part.glyph, below + 1);
            joined.depth = std::max(joined.depth, drawnPart.depth + 1);
            joined.work += drawnPart.work;
            if (drawnPart.box) {
                const std::optional<Box> moved = part.Place(*drawnPart.box);
                Require(moved.has_value());
                if (!joined.box) joined.box = Box::Nothing();
                joined.box->Take(moved->xMin, moved->yMin);
                joined.box->Take(moved->xMax, moved->yMax);
            }
            if (drawnPart.points > 0) {
                joined.points += drawnPart.points;
                joined.work += joined.points;
            }
            Require(joined.points <= kMostPoints && joined.work <= kMostWork);
        }
        // Counting the depth of parts that were drawn before, from another glyph, which the walk did not go down again.
        Require(joined.depth < kDeepest);
        walking[glyph] = false;
        drawn[glyph] = joined;
        return *drawn[glyph];
    };
    for (unsigned glyph = 0; glyph < glyphs; ++glyph) Require(draw(draw, glyph, 0).points <= kMostPoints);
}

/// The first kerning table, which the reader uses when the font has no positioning table.
void CheckKerning(const Stretch& kern) {
    if (kern.U16(2) < 1 || kern.U16(8) != 1) return;
    kern.Need(0, 18 + 6 * std::uint64_t{kern.U16(10)});
}

/// The most lookups of the positioning table, and the most pair adjustments among them, that the reader walks for each
/// pair of glyphs it is asked about: League Spartan has 8 and 4, DejaVu's bold face 15 and 2. And the most work that
/// the check may do on them, far above what theirs cost it.
constexpr unsigned kMostLookups = 1'024;
constexpr unsigned kMostPairAdjustments = 256;
constexpr std::uint64_t kMostPositioningWork = 262'144;

/// The glyphs that a coverage table lists. Gives the greatest index into the lists that follow it. Each range is taken
/// from `budget`.
std::optional<std::uint64_t> CheckCoverage(const Stretch& coverage, std::uint64_t& budget) {
    const unsigned format = coverage.U16(0);
    const unsigned count = coverage.U16(2);
    if (format == 1) {
        coverage.Need(4, 2 * std::uint64_t{count});
        return count == 0 ? std::nullopt : std::optional<std::uint64_t>(count - 1);
    }
    if (format != 2) return std::nullopt;
    coverage.Need(4, 6 * std::uint64_t{count});
    Require(count <= budget);
    budget -= count;
    std::optional<std::uint64_t> most;
    for (unsigned i = 0; i < count; ++i) {
        const std::uint64_t record = 4 + 6 * std::uint64_t{i};
        const unsigned first = coverage.U16(record);
        const unsigned last = coverage.U16(record + 2);
        if (first > last) continue;
        most = std::max(most.value_or(0), std::uint64_t{coverage.U16(record + 4)} + last - first);
    }
    return most;
}

void CheckClasses(const Stretch& classes) {
    const unsigned format = classes.U16(0);
    if (format == 1) classes.Need(6, 2 * std::uint64_t{classes.U16(4)});
    if (format == 2) classes.Need(4, 6 * std::uint64_t{classes.U16(2)});
}

/// The pair adjustments of the positioning table, the only part that the reader uses. It walks every lookup, and every
/// pair adjustment's coverage, for each pair of glyphs, and the offsets of all of them may name the same few bytes: so
/// their number is bounded, and the check's own work on them.
void CheckPositioning(const Stretch& gpos) {
    if (gpos.U16(0) != 1 || gpos.U16(2) != 0) return;
    const Stretch lookups = gpos.Part(gpos.U16(8), gpos.Length() - gpos.U16(8));
    const unsigned count = lookups.U16(0);
    Require(count <= kMostLookups);
    unsigned adjustments = 0;
    std::uint64_t budget = kMostPositioningWork;
    for (unsigned i = 0; i < count; ++i) {
        const std::uint64_t lookupAt = lookups.U16(2 + 2 * std::uint64_t{i});
        const Stretch lookup = lookups.Part(lookupAt, lookups.Length() - lookupAt);
        lookup.Need(0, 6);
        if (lookup.U16(0) != 2) continue;
        const unsigned subtables = lookup.U16(4);
        adjustments += subtables;
        Require(adjustments <= kMostPairAdjustments);
        for (unsigned j = 0; j < subtables; ++j) {
            const std::uint64_t tableAt = lookup.U16(6 + 2 * std::uint64_t{j});
            const Stretch table = lookup.Part(tableAt, lookup.Length() - tableAt);
            const unsigned coverageAt = table.U16(2);
            const std::optional<std::uint64_t> most =
                CheckCoverage(table.Part(coverageAt, table.Length() - coverageAt), budget);
            const unsigned format = table.U16(0);
            if (!most || (format != 1 && format != 2)) continue;
            if (table.U16(4) != 4 || table.U16(6) != 0) continue;
            if (format == 1) {
                // The reader looks up a glyph's pair set before it asks whether the glyph has one.
                Require(*most < budget);
                budget -= *most + 1;
                const unsigned sets = table.U16(8);
                for (std::uint64_t index = 0; index <= *most; ++index) {
                    const unsigned setAt = table.U16(10 + 2 * index);
                    table.Need(setAt, 2);
                    if (index < sets) table.Need(setAt + 2, 4 * std::uint64_t{table.U16(setAt)});
                }
            } else {
                for (const std::uint64_t classesAt : {table.U16(8), table.U16(10)})
                    CheckClasses(table.Part(classesAt, table.Length() - classesAt));
                table.Need(16, 2 * std::uint64_t{table.U16(12)} * table.U16(14));
            }
        }
    }
}

/// An index of the compact outlines: a count, the size of its offsets, and the offsets. Gives where it ends.
struct CffIndex {
    std::uint64_t start = 0;
    unsigned count = 0;
    unsigned offsetSize = 0;
    std::uint64_t end = 0;
};

CffIndex ReadCffIndex(const Stretch& cff, std::uint64_t at) {
    CffIndex index{.start = at, .count = cff.U16(at)};
    index.end = at + 2;
    if (index.count == 0) return index;
    index.offsetSize = cff.U8(at + 2);
    Require(index.offsetSize >= 1 && index.offsetSize <= 4);
    std::uint64_t last = 0;
    const std::uint64_t lastAt = at + 3 + std::uint64_t{index.offsetSize} * index.count;
    for (unsigned i = 0; i < index.offsetSize; ++i) last = last << 8 | cff.U8(lastAt + i);
    Require(last >= 1);
    index.end = lastAt + index.offsetSize + last - 1;
    cff.Need(0, index.end);
    return index;
}

/// The item of an index, or nothing where the reader would find it empty.
std::optional<Stretch> CffItem(const Stretch& cff, const CffIndex& index, unsigned item) {
    const auto offset = [&](unsigned at) {
        std::uint64_t value = 0;
        for (unsigned i = 0; i < index.offsetSize; ++i)
            value = value << 8 | cff.U8(index.start + 3 + std::uint64_t{at} * index.offsetSize + i);
        return value;
    };
    const std::uint64_t start = offset(item);
    const std::uint64_t end = offset(item + 1);
    const std::uint64_t data = index.start + 2 + std::uint64_t{index.count + 1} * index.offsetSize;
    if (end < start || data + end > index.end) return std::nullopt;
    return cff.Part(data + start, end - start);
}

/// A number of a dictionary, which the reader takes only in these forms.
std::int64_t CffNumber(const Stretch& dict, std::uint64_t& at) {
    const unsigned first = dict.U8(at++);
    const auto next = [&] { return at < dict.Length() ? dict.U8(at++) : 0; };
    if (first >= 32 && first <= 246) return static_cast<std::int64_t>(first) - 139;
    if (first >= 247 && first <= 250) return (first - 247) * 256 + next() + 108;
    if (first >= 251 && first <= 254) return -static_cast<std::int64_t>((first - 251) * 256 + next() + 108);
    if (first == 28) {
        const unsigned high = next();
        return high << 8 | next();
    }
    Require(first == 29);
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | next();
    return static_cast<std::int32_t>(value);
}

/// The operands of a dictionary's key, read as the reader reads them. Every operand of the dictionary must be one that
/// the reader can step over.
std::vector<std::int64_t> CffOperands(const Stretch& dict, unsigned key, std::size_t most) {
    std::uint64_t at = 0;
    while (at < dict.Length()) {
        const std::uint64_t start = at;
        while (at < dict.Length() && dict.U8(at) >= 28) {
            if (dict.U8(at) == 30) {
                for (++at; at < dict.Length();) {
                    const unsigned nibbles = dict.U8(at++);
                    if ((nibbles & 0xF) == 0xF || (nibbles >> 4) == 0xF) break;
                }
            } else {
                CffNumber(dict, at);
            }
        }
        const std::uint64_t end = at;
        unsigned op = at < dict.Length() ? dict.U8(at++) : 0;
        if (op == 12) op = 0x100 | (at < dict.Length() ? dict.U8(at++) : 0);
        if (op != key) continue;
        std::vector<std::int64_t> operands;
        for (std::uint64_t read = start; read < end && operands.size() < most;) {
            operands.push_back(CffNumber(dict, read));
        }
        return operands;
    }
    return {};
}

std::int64_t CffInt(const Stretch& dict, unsigned key, std::int64_t otherwise = 0) {
    const std::vector<std::int64_t> operands = CffOperands(dict, key, 1);
    return operands.empty() ? otherwise : operands[0];
}

/// A program of the compact outlines, where it is being read.
struct Program {
    Stretch bytes;
    std::uint64_t at = 0;

    bool Ended() const { return at >= bytes.Length(); }
    /// As the reader reads past the end: a zero, and no further.
    unsigned Next() { return Ended() ? 0 : bytes.U8(at++); }
};

/// The most operations, numbers included, that the walk of one outline may take, subroutines and all: far above a real
/// glyph's (League Spartan's take at most 190), and few enough that the reader's pen, which each operand moves by at
/// most its own size twice over, stays within the reader's integers.
constexpr std::uint64_t kMostOperations = 16'384;
/// The most that the walks of all the outlines may take together, for each byte of the table and in all. League
/// Spartan's take 1.6 for each byte, some 52,000 in all; subroutines that call each other many times over would make
/// the check's walk as long as the reader's, and a large table would pay for a long one.
constexpr std::uint64_t kOperationsPerByte = 8;
constexpr std::uint64_t kMostOperationsInAll = 1'048'576;

/// Runs the outline of a glyph as the reader does, as far as where it reads next, which is all that it trusts. It steps
/// over a hint mask without asking whether its bytes are there, and calls subroutines by the numbers on its stack; it
/// stops, drawing nothing more, where its stack lacks what an operator takes. Each operation is taken from `budget`.
void CheckOutline(const Stretch& cff, const CffIndex& global, const std::optional<CffIndex>& local, Program program,
                  std::uint64_t& budget) {
    constexpr std::size_t kStackSize = 48;
    constexpr std::size_t kMostCalls = 10;
    std::array<float, kStackSize> stack{};
    std::size_t height = 0;
    std::vector<Program> calls;
    unsigned maskBits = 0;
    bool inHeader = true;
    const auto subroutine = [&cff](const std::optional<CffIndex>& index, int number) -> std::optional<Stretch> {
        const int count = index ? static_cast<int>(index->count) : 0;
        number += count >= 33900 ? 32768 : count >= 1240 ? 1131 : 107;
        if (number < 0 || number >= count) return std::nullopt;
        std::optional<Stretch> found = CffItem(cff, *index, static_cast<unsigned>(number));
        if (!found || found->Length() == 0) return std::nullopt;
        return found;
    };
    const auto needs = [&height](std::size_t operands) { return height >= operands; };
    for (std::uint64_t operations = 0; !program.Ended(); ++operations) {
        Require(operations < kMostOperations && budget > 0);
        --budget;
        bool clears = true;
        const unsigned op = program.Next();
        switch (op) {
            case 0x13:
            case 0x14: {  // hint and counter masks
                if (inHeader) maskBits += height / 2;
                inHeader = false;
                const unsigned maskBytes = (maskBits + 7) / 8;
                Require(maskBytes <= program.bytes.Length() - program.at);
                program.at += maskBytes;
                break;
            }
            case 0x01:
            case 0x03:
            case 0x12:
            case 0x17:  // stems
                maskBits += height / 2;
                break;
            case 0x15:
            case 0x04:
            case 0x16:  // moves
                inHeader = false;
                if (!needs(op == 0x15 ? 2 : 1)) return;
                break;
            case 0x05:
                if (!needs(2)) return;
                break;
            case 0x06:
            case 0x07:
                if (!needs(1)) return;
                break;
            case 0x08:
                if (!needs(6)) return;
                break;
            case 0x18:
            case 0x19:
                if (!needs(8)) return;
                break;
            case 0x1A:
            case 0x1B:
            case 0x1E:
            case 0x1F:
                if (!needs(4)) return;
                break;
            case 0x0A:
            case 0x1D: {  // local and global subroutines
                if (!needs(1) || calls.size() >= kMostCalls) return;
                const std::optional<Stretch> called =
                    subroutine(op == 0x0A ? local : std::optional(global), static_cast<int>(stack[--height]));
                if (!called) return;
                calls.push_back(program);
                program = {*called};
                clears = false;
                break;
            }
            case 0x0B:  // return
                if (calls.empty()) return;
                program = calls.back();
                calls.pop_back();
                clears = false;
                break;
            case 0x0E:  // the end
                return;
            case 0x0C: {  // the flexes, the only operators of two bytes that the reader knows
                const unsigned second = program.Next();
                if (second < 0x22 || second > 0x25) return;
                if (!needs(std::array<std::size_t, 4>{7, 13, 9, 11}[second - 0x22])) return;
                break;
            }
            default: {
                if (op != 255 && op != 28 && op < 32) return;
                float value = 0;
                if (op == 255) {
                    std::uint32_t fixed = 0;
                    for (int i = 0; i < 4; ++i) fixed = fixed << 8 | program.Next();
                    value = static_cast<float>(static_cast<std::int32_t>(fixed)) / 0x10000;
                } else {
                    int number = static_cast<int>(op) - 139;
                    if (op == 28) {
                        const unsigned high = program.Next();
                        number = static_cast<std::int16_t>(high << 8 | program.Next());
                    }
                    if (op >= 247 && op <= 250) number = static_cast<int>((op - 247) * 256 + program.Next() + 108);
                    if (op >= 251 && op <= 254) number = -static_cast<int>((op - 251) * 256 + program.Next() + 108);
                    value = static_cast<float>(static_cast<std::int16_t>(number));
                }
                if (height >= kStackSize) return;
                stack[height++] = value;
                clears = false;
            }
        }
        if (clears) height = 0;
    }
}

/// What the reader reads of the compact outlines as it opens the font: the header, the indexes before the outlines,
/// the top dictionary, the private dictionary and its subroutines, and the outlines' index, which must have one
/// outline for each glyph; and then each outline. Fonts keyed by character identifiers are not taken.
void CheckCompactOutlines(const Stretch& cff, unsigned glyphs) {
    const CffIndex names = ReadCffIndex(cff, cff.U8(2));
    const CffIndex topDicts = ReadCffIndex(cff, names.end);
    Require(topDicts.count >= 1);
    const CffIndex strings = ReadCffIndex(cff, topDicts.end);
    const CffIndex global = ReadCffIndex(cff, strings.end);
    const std::optional<Stretch> top = CffItem(cff, topDicts, 0);
    Require(top.has_value());
    for (const unsigned key : {17U, 0x106U, 0x124U, 0x125U}) CffOperands(*top, key, 1);
    Require(CffInt(*top, 0x124) == 0);

    std::optional<CffIndex> local;
    const std::vector<std::int64_t> privateAt = CffOperands(*top, 18, 2);
    if (privateAt.size() == 2 && privateAt[0] != 0 && privateAt[1] != 0) {
        Require(privateAt[0] > 0 && privateAt[1] > 0);
        const Stretch dict =
            cff.Part(static_cast<std::uint64_t>(privateAt[1]), static_cast<std::uint64_t>(privateAt[0]));
        if (const std::int64_t subroutines = CffInt(dict, 19); subroutines != 0) {
            const std::int64_t at = privateAt[1] + subroutines;
            Require(at >= 0 && static_cast<std::uint64_t>(at) <= cff.Length());
            local = ReadCffIndex(cff, static_cast<std::uint64_t>(at));
        }
    }
    const std::int64_t outlinesAt = CffInt(*top, 17);
    if (CffInt(*top, 0x106, 2) != 2 || outlinesAt == 0) return;  // which the reader refuses itself
    Require(outlinesAt > 0 && static_cast<std::uint64_t>(outlinesAt) <= cff.Length());
    const CffIndex outlines = ReadCffIndex(cff, static_cast<std::uint64_t>(outlinesAt));
    Require(outlines.count >= glyphs);
    std::uint64_t budget = std::min(kOperationsPerByte * cff.Length(), kMostOperationsInAll);
    for (unsigned glyph = 0; glyph < glyphs; ++glyph) {
        if (const std::optional<Stretch> outline = CffItem(cff, outlines, glyph)) {
            CheckOutline(cff, global, local, {*outline}, budget);
        }
    }
}

void Check(std::span<const unsigned char> bytes) {
    const Stretch file(bytes, 0, bytes.size());
    // The versions that the console's widgets take for one font, and not a collection of them.
    const std::uint32_t version = file.U32(0);
    Require(version == 0x00010000 || version == 0x4F54544F || version == 0x74727565 || version == 0x31000000);
    const std::map<std::string_view, Table> tables = ReadDirectory(file, bytes);
    for (const auto& [tag, table] : tables) {
        Require(SumOf(file.Part(table.offset, table.length), tag == "head") == table.sum);
    }
    const auto find = [&](std::string_view tag) -> std::optional<Stretch> {
        const auto found = tables.find(tag);
        if (found == tables.end()) return std::nullopt;
        return file.Part(found->second.offset, found->second.length);
    };
    const std::optional<Stretch> head = find("head");
    const std::optional<Stretch> horizontal = find("hhea");
    const std::optional<Stretch> metrics = find("hmtx");
    const std::optional<Stretch> maxima = find("maxp");
    const std::optional<Stretch> cmap = find("cmap");
    Require(head && horizontal && metrics && maxima && cmap);
    head->Need(0, 54);
    horizontal->Need(0, 36);
    const unsigned glyphs = maxima->U16(4);
    const unsigned longMetrics = horizontal->U16(34);
    Require(glyphs >= 1 && longMetrics >= 1);
    // The console sizes its type by the height from the lowest descent to the highest ascent, and divides by it; the
    // box about every glyph must be of a size with that height.
    const int height = horizontal->S16(4) - horizontal->S16(6);
    Require(height > 0);
    const Box whole = Box::At(*head, 36);
    constexpr int kMostHeights = 8;
    Require(whole.xMin <= whole.xMax && whole.yMin <= whole.yMax && whole.xMax - whole.xMin <= kMostHeights * height &&
            whole.yMax - whole.yMin <= kMostHeights * height);
    const std::uint64_t shortMetrics = glyphs > longMetrics ? glyphs - longMetrics : 0;
    metrics->Need(0, 4 * std::uint64_t{std::min(glyphs, longMetrics)} + 2 * shortMetrics);
    CheckCharacterMap(*cmap, glyphs);

    if (const std::optional<Stretch> glyf = find("glyf")) {
        const std::optional<Stretch> loca = find("loca");
        Require(loca.has_value());
        CheckGlyphTable(*loca, *glyf, head->U16(50), glyphs, whole);
    } else {
        const std::optional<Stretch> cff = find("CFF ");
        Require(cff.has_value());
        CheckCompactOutlines(*cff, glyphs);
    }
    if (const std::optional<Stretch> gpos = find("GPOS")) {
        CheckPositioning(*gpos);
    } else if (const std::optional<Stretch> kern = find("kern")) {
        CheckKerning(*kern);
    }
}

}  // namespace

bool IsReadableFont(std::span<const unsigned char> bytes) {
    try {
        Check(bytes);
        return true;
    } catch (const Damaged&) {
        return false;
    }
}

}  // namespace Engine
