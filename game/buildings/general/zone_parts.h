#pragma once

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/prelude.h"

// What the views of buildings and zones are put together from.

/// The coins still to pay and the share already paid, as a pad shows them.
class PriceDisplay {
public:
    static constexpr float kFillTime = 0.1f;

    void Show(int paid, int price, float fillTime = kFillTime);
    void ShowMissing(int paid, int price) const;
    void EmptyFill();

    Ref<Label> text;
    Ref<Image> fill;

private:
    void FillTo(float share, float seconds);

    Tween _filling;
};

/// Makes an object grow out of nothing.
class PopAnimation {
public:
    void Play();

    Ref<SceneObject> target;
    Vector3 endScale = Vector3::One();
    float seconds = 0.4f;

private:
    Tween _growth;
};
