#pragma once

#include "engine/ui/label.h"
#include "game/core/prelude.h"

/// An endless sequence that counts dots after the word "Loading".
inline Tween LoadingDots(Label& label) {
    constexpr float kSecondsPerDot = 0.2f;
    const Tween dots = Tweens::Sequence(label.Object()).Looped(Tween::kForever).Kept();
    for (const char* text : {"Loading", "Loading.", "Loading..", "Loading..."}) {
        dots.Call([&label, text] { label.text = text; }).Wait(kSecondsPerDot);
    }
    return dots;
}
