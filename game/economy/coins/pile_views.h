#pragma once

#include "game/buildings/general/wrap_animation.h"

/// Where the pile for the first building stands. Coins left on the battlefield are brought here too.
class StarterMoneyStackView final : public MonoBehAdvGame, public IUnwrapListener {
private:
    void OnUnwrap(GameEntity& /*entity*/, bool value) override { scaleAnimationTween.Play(Object(), value); }

    WrapAnimation scaleAnimationTween;
};

// Where the four side piles stand.
class SecondStackView final : public MonoBehAdvGame {};
class ThirdStackView final : public MonoBehAdvGame {};
class FourthStackView final : public MonoBehAdvGame {};
class FifthStackView final : public MonoBehAdvGame {};
