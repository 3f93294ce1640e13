#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace Engine {

/// The way an image appears as its fill amount grows.
enum class FillDirection { Right, Left, Up, Down, Clockwise };

constexpr auto EnumNames(FillDirection /*direction*/) {
    return std::to_array<std::string_view>({"Right", "Left", "Up", "Down", "Clockwise"});
}

/// A shape or a picture of a model. Lengths are in the units of the canvas.
class Image final : public Graphic {
public:
    void Describe(Fields& fields) override;

    /// The share of the image that shows, from 0 to 1.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }

    Sprite sprite;
    FillDirection fillDirection = FillDirection::Right;
    /// Of a box's corners; more than fits makes a pill.
    float radius = 0;
    /// Above 0, only a band this wide along the rim is drawn: a ring, a frame or the depth of a vignette.
    float thickness = 0;
    /// Over how wide a band the edge fades, for a glow.
    float softness = 0;
    /// Inside the rim of a box or circle, and around a symbol or a model.
    float border = 0;
    Color borderColor = kInk;
    /// How far below the image its shadow lies; 0 for none.
    float shadow = 0;
    float shadowSoftness = 0;
    Color shadowColor = kInk.WithAlpha(0.35f);

private:
    float _fillAmount = 1;
};

}  // namespace Engine
