#pragma once

#include "game/core/prelude.h"

/// A part of the base. It shrinks to nothing while the stage changes, and grows back afterwards.
class FoldingView : public MonoBehAdvGame, public IUnwrapListener {
public:
    void OnUnwrap(GameEntity& /*entity*/, bool unfolded) final {
        scaleAnimationTween.Kill();
        scaleAnimationTween = Tweens::Scale(Object(), unfolded ? Vector3::One() : Vector3::Zero(), kFoldTime);
    }

protected:
    /// Call once bound. The view starts unfolded.
    void ListenToUnwrap() {
        gameEntity().AddUnwrapListener(this);
        gameEntity().ReplaceUnwrap(true);
    }

private:
    static constexpr float kFoldTime = 0.5f;

    Tween scaleAnimationTween;
};
