#pragma once

#include <optional>

#include "engine/math/color.h"
#include "engine/scene/behaviour.h"

namespace Engine {

/// Something drawn in its object's rectangle while it is enabled: an image or a label.
class Graphic : public Behaviour {
public:
    /// The dark blue of outlines.
    static constexpr Color kInk{0.11f, 0.13f, 0.27f};

    void Describe(Fields& fields) override;

    /// Its alpha fades the whole graphic, outline and shadow too.
    Color color = Color::White();
    /// When set, the colour runs from `color` at the top to this one at the bottom.
    std::optional<Color> bottomColor;
};

}  // namespace Engine
