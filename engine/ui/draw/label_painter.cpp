#include <algorithm>
#include <limits>

#include "engine/ui/draw/painters.h"
#include "engine/ui/label.h"
#include "engine/ui/text/text_layout.h"

namespace Engine {
namespace {

/// Wrapped text that does not fit is tried again this much smaller, as often as it takes or this many times.
constexpr float kShrinkStep = 0.93f;
constexpr int kMostShrinkSteps = 24;
/// Letters move apart by this share of the outline, so that heavy outlines leave them legible.
constexpr float kSpacingPerOutline = 0.3f;

/// A label's lines, measured in ems, and the size of an em.
struct FittedText {
    TextLayout layout;
    float em;
};

/// From the top of the first line's capitals to the last baseline.
float HeightOf(const TextLayout& layout) {
    return Font::kCapitalHeight + Font::kLineHeight * static_cast<float>(layout.LineCount() - 1);
}

/// The largest em at which the text fits, outline included. A side of no length sets no limit.
float LargestEm(const TextLayout& layout, Vector2 room, float outline) {
    const auto limit = [outline](float available, float needed) {
        return available > 0 && needed > 0 ? available / (needed + 2 * outline) : std::numeric_limits<float>::max();
    };
    return std::min(limit(room.x, layout.Width()), limit(room.y, HeightOf(layout)));
}

FittedText Fit(const Label& label, Vector2 room, Atlas& atlas) {
    const std::vector<StyledCharacter> text = ParseRichText(label.text);
    const AdvanceFunction advance = [&](char32_t code, char32_t next) {
        return atlas.Advance(code, next) + (next == 0 ? 0 : label.outline * kSpacingPerOutline);
    };
    const bool wraps = label.wrap && room.x > 0;
    const auto layOutAt = [&](float em) {
        const float width = wraps ? room.x / em - 2 * label.outline : std::numeric_limits<float>::max();
        return FittedText{LayOutText(text, width, label.shrinkToFit ? LongWords::Overflow : LongWords::Break, advance),
                          em};
    };

    FittedText fitted = layOutAt(label.fontSize);
    if (!label.shrinkToFit) return fitted;
    for (int step = 0; wraps && step < kMostShrinkSteps; ++step) {
        if (LargestEm(fitted.layout, room, label.outline) >= fitted.em) break;
        fitted = layOutAt(fitted.em * kShrinkStep);
    }
    fitted.em = std::min(fitted.em, LargestEm(fitted.layout, room, label.outline));
    return fitted;
}

struct PlacedGlyph {
    Rect area;
    Rect source;
    Ink ink;
};

std::vector<PlacedGlyph> PlaceGlyphs(const Label& label, const FittedText& text, Rect rect, Atlas& atlas) {
    const float em = text.em;
    const float side = static_cast<float>(label.alignment) / 2;
    const float margin = label.outline * em;
    const float firstBaseline = rect.Center().y + (HeightOf(text.layout) / 2 - Font::kCapitalHeight) * em;

    std::vector<PlacedGlyph> glyphs;
    for (const auto& [character, x, line] : text.layout.characters) {
        const std::optional<Atlas::Field> field = atlas.Glyph(character.code);
        if (!field) continue;
        const float spare = rect.width - 2 * margin - text.layout.lineWidths[line] * em;
        const Vector2 pen{rect.x + margin + spare * side + x * em,
                          firstBaseline - Font::kLineHeight * static_cast<float>(line) * em};
        const Color top = character.color.value_or(label.color.WithAlpha(1));
        const Color bottom = character.color ? top : label.bottomColor.value_or(top);
        glyphs.push_back({Rect::At(pen + field->area.Min() * em, field->area.Size() * em),
                          field->source,
                          {bottom, top, pen.y, pen.y + Font::kCapitalHeight * em}});
    }
    return glyphs;
}

}  // namespace

void PaintLabel(const Label& label, Rect rect, const Sheet& sheet, Easel easel) {
    if (label.color.a <= 0 || label.text.empty()) return;
    const FittedText text = Fit(label, rect.Size(), easel.atlas);
    const std::vector<PlacedGlyph> glyphs = PlaceGlyphs(label, text, rect, easel.atlas);

    Sheet faded = sheet;
    faded.tint.a *= label.color.a;
    // All outlines come before all letters, so that none covers its neighbour.
    const auto paintOutlines = [&](const Sheet& on) {
        for (const PlacedGlyph& glyph : glyphs) {
            easel.list.AddField(on, glyph.area, glyph.source, text.em, label.outline * text.em,
                                Ink::Solid(label.outlineColor), {}, {});
        }
    };
    if (label.shadow > 0) paintOutlines(faded.Lowered(label.shadow * text.em));
    if (label.outline > 0) paintOutlines(faded);
    for (const PlacedGlyph& glyph : glyphs)
        easel.list.AddField(faded, glyph.area, glyph.source, text.em, 0, glyph.ink, {}, {});
}

}  // namespace Engine
