#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"

namespace Engine {

enum class TextAlignment { Left, Center, Right };

constexpr auto EnumNames(TextAlignment /*alignment*/) {
    return std::to_array<std::string_view>({"Left", "Center", "Right"});
}

/// Bold, outlined text, centred in the height of its rectangle.
class Label final : public Graphic {
public:
    void Describe(Fields& fields) override;

    /// UTF-8, with line feeds and tags such as `<color=#FFD23F>...</color>`.
    std::string text;
    /// The em, in the units of the canvas. A capital is 0.7 of it high.
    float fontSize = 32;
    TextAlignment alignment = TextAlignment::Center;
    /// Whether lines are broken at the rectangle's width.
    bool wrap = false;
    /// Whether text that is too large for its rectangle is drawn smaller.
    bool shrinkToFit = true;
    /// In ems.
    float outline = 0.09f;
    Color outlineColor = kInk;
    /// How far the outline is drawn out downwards, in ems.
    float shadow = 0.07f;
};

}  // namespace Engine
