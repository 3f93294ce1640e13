#include "engine/ui/text/font.h"

#include <fmt/format.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <stdexcept>

#include "engine/app/data_folder.h"
#include "engine/app/quoted.h"
#include "engine/app/whole_file.h"
#include "engine/ui/text/font_check.h"

namespace Engine {
namespace {

constexpr float kTexelsPerEm = 64;
constexpr int kEdgesPerCurve = 6;
/// The widest or tallest that a glyph may be. A face whose capital is tiny beside the box about its glyphs is refused,
/// and a glyph larger than its box says is left out, rather than filling the memory with its field.
constexpr float kMostEms = 8;
/// The most work, edges times texels, that baking one character may cost, a character that would cost more being left
/// out: four times the shipped faces' costliest, DejaVu's snowman of 2,200 edges, which comes to 14.4 million.
constexpr double kMostBakeWork = 64e6;
/// The largest font file that is read: far above the shipped faces, of under 1 MB, and far below what fills the memory.
constexpr std::uint64_t kMostFileMegabytes = 64;

std::runtime_error Unusable(const std::filesystem::path& path, std::string_view why = {}) {
    std::string message = Quoted(path.string()) + " is not a usable font";
    if (!why.empty()) message += fmt::format(": {}", why);
    return std::runtime_error(message);
}

Vector2 Point(stbtt_vertex_type x, stbtt_vertex_type y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

/// A point of the curve that `step` draws from `start`.
Vector2 OnCurve(Vector2 start, const stbtt_vertex& step, float share) {
    const Vector2 end = Point(step.x, step.y);
    const Vector2 control = Point(step.cx, step.cy);
    const auto quadratic = [share](Vector2 a, Vector2 b, Vector2 c) {
        return Lerp(Lerp(a, b, share), Lerp(b, c, share), share);
    };
    if (step.type == STBTT_vcurve) return quadratic(start, control, end);
    const Vector2 secondControl = Point(step.cx1, step.cy1);
    return Lerp(quadratic(start, control, secondControl), quadratic(control, secondControl, end), share);
}

std::vector<OutlineEdge> Flatten(std::span<const stbtt_vertex> steps, float scale) {
    std::vector<OutlineEdge> edges;
    Vector2 pen;
    const auto lineTo = [&](Vector2 point) {
        edges.push_back({pen * scale, point * scale});
        pen = point;
    };
    for (const stbtt_vertex& step : steps) {
        const Vector2 start = pen;
        if (step.type == STBTT_vcurve || step.type == STBTT_vcubic) {
            for (int i = 1; i < kEdgesPerCurve; ++i)
                lineTo(OnCurve(start, step, static_cast<float>(i) / kEdgesPerCurve));
        }
        if (step.type != STBTT_vmove) lineTo(Point(step.x, step.y));
        pen = Point(step.x, step.y);
    }
    return edges;
}

}  // namespace

std::filesystem::path FontPath(std::string_view fileName) {
    const char* folder = std::getenv(kFontFolderVariable);
    return (folder != nullptr && *folder != '\0' ? std::filesystem::path(folder) : DataFolder("fonts")) / fileName;
}

std::vector<unsigned char> ReadFontFile(std::string_view fileName) {
    const std::filesystem::path path = FontPath(fileName);
    std::vector<unsigned char> bytes;
    try {
        bytes = ReadWholeFileBytes(path, kMostFileMegabytes);
    } catch (const FileRefused& refused) {
        throw Unusable(path, refused.what());
    }
    if (!IsReadableFont(bytes)) throw Unusable(path);
    return bytes;
}

struct Font::Face {
    explicit Face(std::string_view fileName) : bytes(ReadFontFile(fileName)) {
        int capitalHeight = 0;
        if (!stbtt_InitFont(&info, bytes.data(), 0) ||
            !stbtt_GetGlyphBox(&info, Glyph('H'), nullptr, nullptr, nullptr, &capitalHeight) || capitalHeight <= 0) {
            throw Unusable(FontPath(fileName));
        }
        scale = kCapitalHeight / static_cast<float>(capitalHeight);
        int box[4] = {};
        stbtt_GetFontBoundingBox(&info, &box[0], &box[1], &box[2], &box[3]);
        if (static_cast<float>(std::max(box[2] - box[0], box[3] - box[1])) * scale > kMostEms) {
            throw Unusable(FontPath(fileName));
        }
    }

    /// 0, the glyph for unknown characters, if the face lacks it, or if its map names a glyph that it lacks.
    int Glyph(char32_t code) const {
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(code));
        return glyph >= 0 && glyph < info.numGlyphs ? glyph : 0;
    }

    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float scale = 1;  ///< Ems in one of the file's units.
};

Font::Font() : _main(std::make_unique<Face>(kMainFile)), _fallback(std::make_unique<Face>(kFallbackFile)) {}

Font::~Font() = default;

const Font::Face& Font::FaceOf(char32_t code) const {
    return _main->Glyph(code) != 0 ? *_main : *_fallback;
}

float Font::Advance(char32_t code, char32_t next) const {
    const Face& face = FaceOf(code);
    const int glyph = face.Glyph(code);
    int advance = 0;
    stbtt_GetGlyphHMetrics(&face.info, glyph, &advance, nullptr);
    if (next != 0 && &FaceOf(next) == &face) advance += stbtt_GetGlyphKernAdvance(&face.info, glyph, face.Glyph(next));
    return static_cast<float>(advance) * face.scale;
}

std::optional<DistanceField> Font::Bake(char32_t code) const {
    const Face& face = FaceOf(code);
    stbtt_vertex* steps = nullptr;
    const int count = stbtt_GetGlyphShape(&face.info, face.Glyph(code), &steps);
    const std::vector<OutlineEdge> outline = Flatten({steps, static_cast<std::size_t>(count)}, face.scale);
    stbtt_FreeShape(&face.info, steps);
    if (outline.empty()) return std::nullopt;

    Vector2 min = outline.front().from;
    Vector2 max = min;
    for (const OutlineEdge& edge : outline) {
        min = {std::min(min.x, edge.to.x), std::min(min.y, edge.to.y)};
        max = {std::max(max.x, edge.to.x), std::max(max.y, edge.to.y)};
    }
    if (std::max(max.x - min.x, max.y - min.y) > kMostEms) return std::nullopt;
    // Each texel of the field measures its distance to every edge.
    const auto samples = [](float length) {
        return std::ceil((length + 2 * DistanceField::kSpread) * kTexelsPerEm) + 1;
    };
    const double work = static_cast<double>(outline.size()) * samples(max.x - min.x) * samples(max.y - min.y);
    if (work > kMostBakeWork) return std::nullopt;
    return DistanceField(min, max, kTexelsPerEm, [&](Vector2 point) { return DistanceToOutline(point, outline); });
}

}  // namespace Engine
