#pragma once

#include "game/core/prelude.h"

/// What both of the tutorial's pointers do: stand, turn, show and hide as their entity says.
class PointerView : public MonoBehAdvGame,
                    public IPositionListener,
                    public IRotationListener,
                    public IArrowPointerEnabledListener {
public:
    void Init(GameEntity& entity) override;
    /// Gives the bound entity its pose, shows the pointer and starts listening.
    void Show(Vector3 position, Quaternion rotation);

    void OnPosition(GameEntity& /*entity*/, Vector3 value) override { _transform->SetPosition(value); }
    void OnRotation(GameEntity& /*entity*/, Quaternion value) final { _transform->SetRotation(value); }
    void OnArrowPointerEnabled(GameEntity& /*entity*/, bool value) final { Object().SetActive(value); }

private:
    Ref<SceneObject> _transform;
};

/// The arrow that goes with the hero and turns to the target.
class ArrowPointerView final : public PointerView {};

/// The arrow that bounces over the target.
class VerticalPointerView final : public PointerView {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;
    /// The bounce begins anew, from the height of the new place.
    void OnPosition(GameEntity& entity, Vector3 value) override;

private:
    void StartBouncing();

    /// Seconds each way.
    float duration = 0.5f;
    /// How far it dips from the target's height.
    float deltaY = 0.0f;
    Ease ease = Ease::OutQuad;
    /// Dies with the object.
    Tween _bounceTween;
};
