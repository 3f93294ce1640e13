#pragma once

#include "engine/render/material.h"
#include "game/buildings/general/folding_view.h"

namespace Engine {
class Animator;
class Label;
class ModelRenderer;
class ParticleEffect;
}  // namespace Engine

/// The powder keg, which the launch's camera follows.
class TNTView final : public MonoBehAdvGame {
public:
    void Init(GameEntity& entity) override;
};

/// The catapult. It plays a launch from the press of its button to the end of the blast, and tells the rules when the
/// keg lands and when all is over. Its object also carries the `ImpulseSource` for that blast.
class LauncherView final : public FoldingView,
                           public ISetActiveListener,
                           public ITimerReadyListener,
                           public ILauncherStartAnimationListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

private:
    void OnSetActive(GameEntity& launcher, bool value) override;
    void OnTimerReady(GameEntity& launcher, int value) override;
    void OnLauncherStartAnimation(GameEntity& launcher) override;

    void ResetTNT();
    void LowerSpoon();
    void Blink();
    void Explode();

    int targetPlayerLevelForActiveBuild = 0;
    bool buildHide = false;
    bool firstBuild = false;
    Ref<Label> _timer;
    /// The button's.
    Ref<Animator> _anim;
    Ref<ParticleEffect> openTNTParticle;

    Ref<SceneObject> launcherSpoon;
    /// The spoon's rotation in the world at the top of its swing.
    Vector3 launcherSpoonEndValue;
    float launcherSpoonAnimationDuration = 0.3f;
    Ease launcherSpoonEase = Ease::InQuad;
    /// Its local rotation at rest.
    Vector3 backLauncherSpoonEndValue;
    Ease backLauncherSpoonEase = Ease::OutQuad;

    /// Carries the keg and the blast, and makes the jump.
    Ref<SceneObject> _launcher;
    /// Where the keg lies in the spoon.
    Ref<SceneObject> waitTNTPosition;
    Ref<TNTView> tNTView;
    float powerJumpTNT = 0;
    float jumpTNTAnumationDuration = 1;
    Ease jumpTNTEase = Ease::Linear;
    Vector3 rotationTNTEndValue;
    RotateMode rotateMode = RotateMode::Euler;
    Ref<ModelRenderer> meshRendererTNT;
    Asset<Material> defaultMaterialTNT;
    Asset<Material> materialTNT;
    int loopTickTNTAnimation = 1;
    Ref<ParticleEffect> particleSystemTNT;

    Bounds _bounds;
    Tween _backLauncherSpoonTween;
};
