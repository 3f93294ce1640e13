#pragma once

#include <array>
#include <string_view>

#include "engine/content/fields.h"

namespace Engine {

struct Material;
class Model;

/// Those from `Arrow` on are the symbols. Symbols that point, point up.
enum class SpriteShape {
    Box,
    Circle,
    Rays,      ///< A sunburst that fades outwards.
    Vignette,  ///< Colour along the rim that fades inwards.
    Arrow,
    Triangle,
    Chevron,
    Plus,
    Check,
    Star,
    Heart,
    Flag,
    Lock,
    Hand,
};

constexpr auto EnumNames(SpriteShape /*shape*/) {
    return std::to_array<std::string_view>({"Box", "Circle", "Rays", "Vignette", "Arrow", "Triangle", "Chevron", "Plus",
                                            "Check", "Star", "Heart", "Flag", "Lock", "Hand"});
}

/// What an image shows: a shape, or a picture of a model. A box and a vignette fill the image's rectangle; everything
/// else takes the largest square in its middle.
struct Sprite {
    void Describe(Fields& fields);
    bool operator==(const Sprite&) const = default;

    SpriteShape shape = SpriteShape::Box;
    /// When set, its picture is shown in place of the shape.
    Asset<Model> model;
    Asset<Material> material;
    /// From where the model is seen, in degrees. At 0 and 0 its front faces the viewer.
    float yaw = 25;
    float pitch = 20;
    /// Multiplies the image's colour, so that sprites of one shape can differ.
    Color tint = Color::White();
};

}  // namespace Engine
