#pragma once

#include "engine/tween/tweens.h"
#include "engine/ui/label.h"

/// An endless sequence that writes "Loading" and then one, two and three dots after it. It dies with the label.
inline Engine::Tween AnimateLoadingDots(Engine::Label& label) {
    constexpr float kSecondsPerText = 0.2f;
    const Engine::Tween dots = Engine::Tweens::Sequence(label.Object());
    for (const char* text : {"Loading", "Loading.", "Loading..", "Loading..."}) {
        dots.Call([&label, text] { label.text = text; }).Wait(kSecondsPerText);
    }
    return dots.Looped(Engine::Tween::kForever).Kept();
}
