/*
 * Shows a price as a number and a fill, and pops an object up from zero size, with one stored
 * tween for each motion.
 */
#include "game/buildings/general/zone_parts.h"

#include "engine/ui/ui_tweens.h"

void PriceDisplay::Show(int paid, int price, float fillTime) {
    ShowMissing(paid, price);
    // With 30 of 120 paid the fill goes to 0.25; the price must not be 0.
    FillTo(static_cast<float>(paid) / static_cast<float>(price), fillTime);
}

void PriceDisplay::ShowMissing(int paid, int price) const {
    text->text = std::to_string(std::max(price - paid, 0));
}

void PriceDisplay::EmptyFill() {
    constexpr float kEmptyingTime = 0.2f;
    FillTo(0, kEmptyingTime);
}

void PriceDisplay::FillTo(float share, float seconds) {
    _filling.Kill();
    _filling = Tweens::Fill(*fill, share, seconds);
}

void PopAnimation::Play() {
    target->SetLocalScale(Vector3::Zero());
    if (!_growth) _growth = Tweens::Scale(*target, endScale, seconds).Kept();
    _growth.Restart();
}
