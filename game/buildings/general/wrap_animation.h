#pragma once

#include "game/core/prelude.h"

/// Folds a part of the base away between two stages, and unfolds it again.
class WrapAnimation {
public:
    void Play(SceneObject& object, bool unwrap) {
        _tween.Kill();
        _tween = Tweens::Scale(object, unwrap ? Vector3::One() : Vector3::Zero(), kDuration);
    }

private:
    static constexpr float kDuration = 0.5f;

    Tween _tween;
};
