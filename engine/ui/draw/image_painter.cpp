/*
 * Turns one image into triangles on the easel's draw list. PaintImage drops what cannot be seen
 * and builds a painter, whose constructor settles the rectangle, the faded sheet, the cut and the
 * ink. Paint then takes one path per kind of sprite: a model becomes an icon picture, other shapes
 * become boxes, rays, strips or a symbol from the atlas. Where there is a shadow, it is added
 * before the figure, which therefore lands on top of it.
 */
#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/ui/draw/painters.h"
#include "engine/ui/image.h"

namespace Engine {
namespace {

constexpr int kRayCount = 12;
constexpr float kSmallestIcon = 64;
constexpr float kLargestIcon = 512;
/// As a share of a symbol's or an icon's side.
constexpr float kWidestOutline = 0.16f;
/// Square boxes of more pixels than this are drawn with the plain shader.
constexpr float kLargeBox = 100'000;

/// The direction that lies `turns` of a circle clockwise from the top.
Vector2 Bearing(float turns) {
    // Sine in x and cosine in y put 0 turns at (0, 1) and a quarter turn at (1, 0).
    return {std::sin(turns * 2 * kPi), std::cos(turns * 2 * kPi)};
}

// The offset makes the value zero at `point` and positive along the normal, which is the side that
// stays visible. A normal of (-1, 0) through x = 30 gives 30 - x, so the left is kept.
HalfPlane Through(Vector2 point, Vector2 normal) {
    return {normal, -Dot(normal, point)};
}

/// The slice around `centre` between two bearings.
Cut Sector(Vector2 centre, float fromTurns, float toTurns) {
    // Both normals point into the slice. Up to half a circle, a point must lie within both
    // half-planes; beyond that, either is enough, which the last value selects. From 0 to 0.75 the
    // normals point right and down, and the right half joined with the lower half makes three
    // quarters.
    return {Through(centre, Bearing(fromTurns + 0.25f)), Through(centre, Bearing(toTurns - 0.25f)),
            toTurns - fromTurns > 0.5f};
}

Cut FillCut(const Image& image, Rect rect) {
    const float amount = image.FillAmount();
    if (amount >= 1) return {};
    switch (image.fillDirection) {
        case FillDirection::Right:
            // The normal points back at the part already filled: an amount of 0.25 on a width of
            // 200 puts the edge 50 from the left and keeps what lies before it.
            return {Through(rect.PointAt({amount, 0}), {-1, 0})};
        case FillDirection::Left:
            return {Through(rect.PointAt({1 - amount, 0}), {1, 0})};
        case FillDirection::Up:
            return {Through(rect.PointAt({0, amount}), {0, -1})};
        case FillDirection::Down:
            return {Through(rect.PointAt({0, 1 - amount}), {0, 1})};
        case FillDirection::Clockwise:
            return Sector(rect.Center(), 0, amount);
    }
    return {};
}

// Boxes and vignettes take the whole rectangle. Other shapes, and any sprite with a model, get the
// largest centred square: 200 by 80 becomes 80 by 80.
Rect FigureRect(const Sprite& sprite, Rect rect) {
    const bool stretches = sprite.shape == SpriteShape::Box || sprite.shape == SpriteShape::Vignette;
    if (stretches && !sprite.model) return rect;
    const float side = std::min(rect.width, rect.height);
    return Rect::Around(rect.Center(), {side, side});
}

class ImagePainter {
public:
    ImagePainter(const Image& image, Rect rect, const Sheet& sheet, Easel easel)
        : _image(image),
          _rect(FigureRect(image.sprite, rect)),
          _sheet(sheet),
          _easel(easel),
          _cut(FillCut(image, _rect)) {
        // The image's alpha goes into the sheet, so that it fades border and shadow too.
        _sheet.tint.a *= image.color.a;
        // The sheet already carries the image's alpha, so the ink starts opaque; otherwise the
        // fade would count twice.
        const Color top = image.color.WithAlpha(1);
        _ink = {image.bottomColor.value_or(top) * image.sprite.tint, top * image.sprite.tint, _rect.y, _rect.Max().y};
    }

    // A model takes precedence over whatever shape the sprite names.
    void Paint() const {
        if (_image.sprite.model) return PaintIcon();
        switch (_image.sprite.shape) {
            case SpriteShape::Box:
                return IsLargeAndPlain() ? PaintBackdrop() : PaintBox(_image.radius);
            case SpriteShape::Circle:
                return PaintBox(_rect.width);
            case SpriteShape::Rays:
                return PaintRays();
            case SpriteShape::Vignette:
                return PaintVignette();
            default:
                return PaintSymbol();
        }
    }

private:
    bool HasShadow() const { return _image.shadow > 0; }
    Sheet ShadowSheet() const { return _sheet.Lowered(_image.shadow); }
    Ink ShadowInk() const { return Ink::Solid(_image.shadowColor); }
    Rim ShadowRim() const { return {_image.thickness, _image.shadowSoftness}; }
    Rim OwnRim() const { return {_image.thickness, _image.softness, _image.border, _image.borderColor}; }

    // Rounding, border, thickness, softness and shadow all need the distance shader, so any of
    // them rules the shortcut out. The size counts in pixels: 400 by 300 units at one pixel per
    // unit make 120,000, which is enough.
    bool IsLargeAndPlain() const {
        const bool plain = _image.radius == 0 && _image.border == 0 && _image.thickness == 0 && _image.softness == 0;
        return plain && !HasShadow() &&
               _rect.width * _rect.height * _sheet.pixelsPerUnit * _sheet.pixelsPerUnit > kLargeBox;
    }

    void PaintBackdrop() const {
        std::array<DrawList::Corner, 4> corners;
        std::transform(kQuadCorners.begin(), kQuadCorners.end(), corners.begin(), [this](Vector2 share) {
            return DrawList::Corner{_rect.PointAt(share), Lerp(_ink.bottom, _ink.top, share.y)};
        });
        _easel.list.AddPlain(_sheet, corners, _cut);
    }

    void PaintBox(float radius) const {
        if (HasShadow()) _easel.list.AddBox(ShadowSheet(), _rect, radius, ShadowInk(), ShadowRim(), _cut);
        _easel.list.AddBox(_sheet, _rect, radius, _ink, OwnRim(), _cut);
    }

    void PaintSymbol() const {
        const std::optional<Atlas::Field> field = _easel.atlas.Symbol(_image.sprite.shape);
        // Without a field from the atlas the symbol is left out of this pass.
        if (!field) return;
        // Symbol and outline together fill the rectangle.
        Rim rim = OwnRim();
        // The cap is a share of the symbol's side, not of the rectangle's. A width of 132 holds
        // the border to 16 and leaves a side of 100, and together they fill 132 again.
        rim.border = std::min(rim.border, _rect.width * kWidestOutline / (1 + 2 * kWidestOutline));
        const float side = _rect.width - 2 * rim.border;
        // The field's area is measured in symbol sides around the origin, hence the scaling before
        // the shift to the centre.
        const Rect area = Rect::At(_rect.Center() + field->area.Min() * side, field->area.Size() * side);
        DrawList& list = _easel.list;
        if (HasShadow())
            list.AddField(ShadowSheet(), area, field->source, side, rim.border, ShadowInk(), ShadowRim(), _cut);
        list.AddField(_sheet, area, field->source, side, rim.border, _ink, rim, _cut);
    }

    void PaintIcon() const {
        // Sizes double, so an icon that grows or shrinks is made only a few times.
        const float pixels = std::clamp(_rect.width * _sheet.pixelsPerUnit, kSmallestIcon, kLargestIcon);
        // Rounds up to a power of two, so the sizes are 64, 128, 256 and 512; 150 pixels ask for
        // 256.
        const auto size = static_cast<int>(std::bit_ceil(static_cast<unsigned>(pixels)));
        // The border becomes whole pixels of the icon: 4 units on a width of 80, made at 128
        // pixels, give 6.4 and so 6. It is part of the picture, which is why no rim is passed on
        // below.
        const float outline = std::min(_image.border / _rect.width, kWidestOutline) * static_cast<float>(size);
        const std::optional<Rect> source =
            _easel.atlas.Icon(_image.sprite, size, static_cast<int>(std::lround(outline)), _image.borderColor);
        if (!source) return;
        if (HasShadow()) _easel.list.AddPicture(ShadowSheet(), _rect, *source, ShadowInk(), _cut);
        _easel.list.AddPicture(_sheet, _rect, *source, _ink, _cut);
    }

    /// Each ray is a triangle a little wider than its slice, which the cut trims smoothly.
    void PaintRays() const {
        // Rays and gaps are equally wide, 15 degrees each, and the spare is 1.5 degrees on either
        // side.
        constexpr float kWidth = 0.5f / kRayCount;
        constexpr float kSpare = kWidth / 10;
        const Vector2 centre = _rect.Center();
        const auto tip = [&](float turns) {
            return DrawList::Corner{centre + Bearing(turns) * _rect.width / 2, _ink.top.WithAlpha(0)};
        };
        for (int ray = 0; ray < kRayCount; ++ray) {
            // Half a width is taken off so that the first ray is centred on the top.
            const float from = static_cast<float>(ray) / kRayCount - kWidth / 2;
            const std::array corners{DrawList::Corner{centre, _ink.top}, tip(from - kSpare),
                                     tip(from + kWidth + kSpare)};
            _easel.list.AddPlain(_sheet, corners, Sector(centre, from, from + kWidth));
        }
    }

    /// Four strips along the sides; the middle is not drawn at all.
    void PaintVignette() const {
        // Held to half the shorter side, so that the inner rectangle cannot turn inside out: a
        // thickness of 50 in 100 by 60 becomes 30 and leaves 40 by 0.
        const float depth = std::min({_image.thickness, _rect.width / 2, _rect.height / 2});
        const Rect inner = Rect::Around(_rect.Center(), _rect.Size() - Vector2{depth, depth} * 2);
        const Color clear = _ink.top.WithAlpha(0);
        for (std::size_t side = 0; side < kQuadCorners.size(); ++side) {
            const Vector2 from = kQuadCorners[side];
            // The remainder leads from the last corner back to the first. Neighbouring strips
            // share a slanted edge, so they neither overlap nor leave a gap.
            const Vector2 to = kQuadCorners[(side + 1) % kQuadCorners.size()];
            const std::array<DrawList::Corner, 4> corners{{{_rect.PointAt(from), _ink.top},
                                                           {_rect.PointAt(to), _ink.top},
                                                           {inner.PointAt(to), clear},
                                                           {inner.PointAt(from), clear}}};
            _easel.list.AddPlain(_sheet, corners, _cut);
        }
    }

    const Image& _image;
    // Members are initialised in this order, and `_cut` is computed from `_rect`, so `_rect` has
    // to stay above it.
    Rect _rect;
    Sheet _sheet;
    Easel _easel;
    Cut _cut;
    Ink _ink;
};

}  // namespace

void PaintImage(const Image& image, Rect rect, const Sheet& sheet, Easel easel) {
    // PaintIcon divides by the width, so empty rectangles must stop here.
    if (image.color.a <= 0 || image.FillAmount() <= 0 || rect.width <= 0 || rect.height <= 0) return;
    ImagePainter(image, rect, sheet, easel).Paint();
}

}  // namespace Engine
