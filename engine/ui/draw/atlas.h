#pragma once

#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "engine/render/gl.h"
#include "engine/render/picture.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text/font.h"

namespace Engine {

/// The one texture of the interface. Glyphs, symbols and pictures of models go into it when they are first drawn.
/// Needs a current context.
class Atlas {
public:
    /// Where a distance field lies in its own units, and where in the texture.
    struct Field {
        Rect area;
        Rect source;
    };

    /// A square texture of `side` pixels.
    explicit Atlas(int side);

    // Each answers nothing when the texture is full. A glyph without ink does too.
    std::optional<Field> Glyph(char32_t code);
    std::optional<Field> Symbol(SpriteShape symbol);
    /// The sprite's model in a square of `size` pixels, outline included. Changes the bound framebuffer.
    std::optional<Rect> Icon(const Sprite& sprite, int size, int outline, Color outlineColor);

    /// `Font::Advance`, remembered.
    float Advance(char32_t code, char32_t next);

    /// Whether something has not fitted since the last `Clear`.
    bool IsFull() const { return _full; }
    void Clear();
    /// Clears it, into a texture of `side` pixels.
    void Resize(int side);
    int Side() const { return _side; }
    const Gl::Texture& Texture() const { return *_texture; }

private:
    /// Model, material, yaw, pitch, size, outline and its colour.
    using IconKey = std::tuple<Asset<Model>, Asset<Material>, float, float, int, int, std::string>;

    std::optional<Field> Add(const DistanceField& field);
    /// Returns the place in the texture, from the middle of the first pixel to that of the last.
    std::optional<Rect> Add(const Picture& picture);

    Font _font;
    int _side;
    std::optional<Gl::Texture> _texture;
    std::unordered_map<char32_t, std::optional<Field>> _glyphs;
    std::map<SpriteShape, std::optional<Field>> _symbols;
    std::map<IconKey, std::optional<Rect>> _icons;
    std::map<std::pair<char32_t, char32_t>, float> _advances;

    /// A row of the texture that fills from the left with pictures of about its height.
    struct Shelf {
        int y;
        int height;
        int used = 0;
    };
    std::vector<Shelf> _shelves;
    bool _full = false;
};

}  // namespace Engine
