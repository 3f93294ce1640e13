#pragma once

#include "game/core/prelude.h"

/// What both of the tutorial's pointers do: stand, turn, show and hide as their entity says.
class PointerView : public MonoBehAdvGame, public IPositionListener, public IRotationListener, public IArrowPointerEnabledListener {
public:
    /// Gives the bound entity its pose, shows the pointer and starts listening.
    void Show(Vector3 position, Quaternion rotation);

    void OnPosition(GameEntity& /*entity*/, Vector3 value) final { Object().SetPosition(value); }
    void OnRotation(GameEntity& /*entity*/, Quaternion value) final { Object().SetRotation(value); }
    void OnArrowPointerEnabled(GameEntity& /*entity*/, bool value) final { Object().SetActive(value); }
};

/// The arrow that goes with the hero and turns to the target.
class ArrowPointerView final : public PointerView {};

/// The arrow that bounces over the target.
class VerticalPointerView final : public PointerView {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

private:
    void StartBouncing();

    /// Seconds each way.
    float duration = 0.5f;
    /// How far it dips from the target's height.
    float deltaY = 0.0f;
    Ease ease = Ease::OutQuad;
};
