#pragma once

#include "engine/math/curve.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/ui/ui_element.h"

// Labels that content may place, though the shipped interface has none of them.

/// Names the present stage, if `DisplayLevelNumber` is among the systems.
class UIDebugInfo final : public UIElement, public IUIDebugInfoLevelNumberTextListener {
public:
    void Describe(Fields& fields) override;
    void Init(UiEntity& entity) override;

private:
    void OnUIDebugInfoLevelNumberText(UiEntity& entity, std::string value) override;

    Ref<Label> levelNumber;
};

class DisplayLevelNumber final : public ReactiveSystem<GameEntity> {
public:
    DisplayLevelNumber(GameContext& game, UiContext& ui);

private:
    bool Filter(const GameEntity& entity) const override { return entity.isUserData(); }
    void React(GameEntity& user) override;

    UiGroup& _labels;
};

/// A caption for a won level. It takes no entity.
class UIPlayerMoneyRewardView final : public UIElement {
public:
    void Describe(Fields& fields) override;
    void Init(UiEntity& entity) override;

private:
    Ref<Label> levelCompleteTmp;
};

/// A sum of money that floats in the world and fades as its time runs out.
class PlayerPersonalUI final : public Behaviour {
public:
    void Describe(Fields& fields) override;

    void Initialize() const;
    void RedrawValue(int value) const;
    /// `timeLeft` runs down from `MaxTime`.
    void RedrawFade(float timeLeft) const;

    /// In seconds.
    float MaxTime = 1;

private:
    Ref<Canvas> canvas;
    Ref<Label> moneyLabel;
    float scaleFactor = 1;
    /// The alpha, by the time that has passed.
    Curve fadeCurve;
};
