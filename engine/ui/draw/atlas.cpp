/*
 * Keeps one square texture filled with whatever the interface draws and remembers where each
 * figure went. A request is looked up by key; on a miss the figure is baked or rendered, turned
 * into a picture, packed onto a shelf and uploaded. Failures are remembered like successes, so a
 * figure that did not fit stays absent until the maps are emptied. Rectangles are fractions of the
 * texture's side and go stale with `Clear` and `Resize`.
 */
#include "engine/ui/draw/atlas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/model.h"
#include "engine/render/model_icon.h"
#include "engine/ui/draw/symbols.h"

namespace Engine {
namespace {

/// Shelves come in multiples of this height.
constexpr int kShelfStep = 32;

// Runs `make` only on a miss and returns a copy, so callers hold no reference into the cache.
template <class Cache, class Make>
auto Remembered(Cache& cache, const typename Cache::key_type& key, Make make) {
    const auto found = cache.find(key);
    return found != cache.end() ? found->second : cache.emplace(key, make()).first->second;
}

std::uint8_t ToByte(float level) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(level, 0.0f, 255.0f)));
}

/// How much of each pixel lies within `reach` of the figure, in a picture that is `margin` larger on every side.
std::vector<float> Surroundings(const Picture& figure, int reach, int margin) {
    // The width sets both sides, so the figure has to be square.
    const int side = figure.width + 2 * margin;
    std::vector<float> coverage(static_cast<std::size_t>(side) * side);
    const auto isSolid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < figure.width && y < figure.height && figure.At(x, y).a == 255;
    };
    for (int y = 0; y < figure.height; ++y) {
        for (int x = 0; x < figure.width; ++x) {
            const float alpha = static_cast<float>(figure.At(x, y).a) / 255;
            // Only the figure's edge spreads coverage. Pixels further in may keep a low value,
            // because `Outlined` gives an opaque pixel no outline anyway.
            if (alpha == 0 || (isSolid(x - 1, y) && isSolid(x + 1, y) && isSolid(x, y - 1) && isSolid(x, y + 1)))
                continue;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    // The index stays within the row and the picture because the margin is one
                    // pixel wider than the reach.
                    float& covered = coverage[(y + margin + dy) * side + x + margin + dx];
                    // With a reach of 2, an opaque pixel covers fully up to distance 2, and about
                    // 0.76 of the pixel at (2, 1), whose distance is 2.24. The largest value wins,
                    // so overlapping discs do not add up.
                    covered = std::max(covered, Clamp01(static_cast<float>(reach) + alpha - distance));
                }
            }
        }
    }
    return coverage;
}

/// A square picture over an outline of its figure, with a clear pixel all round.
Picture Outlined(const Picture& figure, int outline, Color color) {
    const int margin = outline + 1;
    const int side = figure.width + 2 * margin;
    Picture picture{side, side, std::vector<Pixel>(static_cast<std::size_t>(side) * side)};
    for (int y = 0; y < figure.height; ++y) {
        std::copy_n(&figure.pixels[y * figure.width], figure.width, &picture.pixels[(y + margin) * side + margin]);
    }
    if (outline == 0) return picture;

    const std::vector<float> coverage = Surroundings(figure, outline, margin);
    for (std::size_t index = 0; index < coverage.size(); ++index) {
        Pixel& pixel = picture.pixels[index];
        // The outline fills only what the figure leaves open: at alpha 55 and full coverage it
        // adds 200, which makes 255. Adding levels this way takes the figure's colours as
        // premultiplied. The alpha of the outline's colour is not used.
        const float showing = coverage[index] * static_cast<float>(255 - pixel.a);
        const auto under = [showing](std::uint8_t level, float ink) {
            return ToByte(static_cast<float>(level) + ink * showing);
        };
        pixel = {under(pixel.r, color.r), under(pixel.g, color.g), under(pixel.b, color.b), under(pixel.a, 1)};
    }
    return picture;
}

}  // namespace

Atlas::Atlas(int side) : _side(side), _texture(std::in_place, side, side, Gl::Texture::Format::Rgba) {}

std::optional<Atlas::Field> Atlas::Glyph(char32_t code) {
    return Remembered(_glyphs, code, [&] {
        // A glyph without ink is remembered as nothing and leaves `_full` alone, so `IsFull` tells
        // it apart from one that found no room.
        const std::optional<DistanceField> field = _font.Bake(code);
        return field ? Add(*field) : std::nullopt;
    });
}

std::optional<Atlas::Field> Atlas::Symbol(SpriteShape symbol) {
    return Remembered(_symbols, symbol, [&] { return Add(BakeSymbol(symbol)); });
}

std::optional<Rect> Atlas::Icon(const Sprite& sprite, int size, int outline, Color outlineColor) {
    // Whatever changes the pixels has to be in the key, or two different icons would share one
    // place.
    const IconKey key{sprite.model, sprite.material, sprite.yaw, sprite.pitch, size, outline, outlineColor.ToHex()};
    return Remembered(_icons, key, [&] {
        const ModelMesh& mesh = sprite.model->Mesh(sprite.material);
        // Leaves room for what `Outlined` adds: size 64 with outline 3 renders 56 pixels, and 4
        // more on each side make 64 again.
        const Picture figure = RenderModelIcon(mesh, size - 2 * (outline + 1), {sprite.yaw, sprite.pitch});
        return Add(Outlined(figure, outline, outlineColor));
    });
}

float Atlas::Advance(char32_t code, char32_t next) {
    return Remembered(_advances, {code, next}, [&] { return _font.Advance(code, next); });
}

// The advances stay, since they do not depend on the texture. Old pixels stay as well, until new
// pictures overwrite them.
void Atlas::Clear() {
    _glyphs.clear();
    _symbols.clear();
    _icons.clear();
    _shelves.clear();
    _full = false;
}

void Atlas::Resize(int side) {
    Clear();
    _texture.reset();
    _texture.emplace(side, side, Gl::Texture::Format::Rgba);
    // Has to match the new texture, as `Add` both packs against the side and divides by it.
    _side = side;
}

std::optional<Atlas::Field> Atlas::Add(const DistanceField& field) {
    Picture picture{field.width, field.height, {}};
    picture.pixels.reserve(field.texels.size());
    // The distance travels in the alpha channel; the colour stays black.
    for (const std::uint8_t level : field.texels) picture.pixels.push_back({0, 0, 0, level});
    const std::optional<Rect> source = Add(picture);
    if (!source) return std::nullopt;
    return Field{field.area, *source};
}

std::optional<Rect> Atlas::Add(const Picture& picture) {
    // Rounds up to a whole step: 32 stays 32, while 33 becomes 64. Figures of similar height can
    // then share a shelf.
    const int height = (picture.height + kShelfStep - 1) / kShelfStep * kShelfStep;
    auto shelf = std::find_if(_shelves.begin(), _shelves.end(), [&](const Shelf& each) {
        return each.height == height && each.used + picture.width <= _side;
    });
    if (shelf == _shelves.end()) {
        // Shelves are only ever appended, so the last one marks the end of the used part.
        const int top = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
        if (top + height > _side) {
            _full = true;
            return std::nullopt;
        }
        shelf = _shelves.insert(_shelves.end(), {top, height});
    }

    const int left = shelf->used;
    shelf->used += picture.width;
    _texture->Update(left, shelf->y, picture.width, picture.height, picture.pixels.data());
    const auto middleOf = [this](int x, int y) {
        return Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} / static_cast<float>(_side);
    };
    // Insetting by half a pixel keeps blending between adjacent pixels away from neighbours, so
    // pictures may touch. A picture 32 wide at the left edge runs from 0.5 to 31.5, divided by the
    // side. For a distance field these ends are its first and last samples, as in `area`.
    return Rect::Between(middleOf(left, shelf->y), middleOf(left + picture.width - 1, shelf->y + picture.height - 1));
}

}  // namespace Engine
