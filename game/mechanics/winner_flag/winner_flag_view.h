#pragma once

#include "engine/render/material.h"
#include "game/core/prelude.h"
#include "game/ui/screen_marker.h"

class DetectionArea;

namespace Engine {
class ModelRenderer;
class ParticleEffect;
}  // namespace Engine

/// The flag at the end of a stage. Its animation, not the countdown beside it, is what completes a capture.
class WinnerFlagView final : public MonoBehAdvGameLevelCleanup,
                             public ISetDefaultStateListener,
                             public ICapturingWinnerFlagListener,
                             public IStopAnimationWinnerFlagListener,
                             public IReplayAnimationWinnerFlagListener,
                             public IWinnerFlagUIPointPositionListener,
                             public IGameAvailableWinnerFlagListener,
                             public IPlayerInFlagDistanceListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

    void OnSetDefaultState(GameEntity& entity) override;
    void OnCapturingWinnerFlag(GameEntity& entity, bool isCapturing) override;
    void OnStopAnimationWinnerFlag(GameEntity& /*entity*/) override { _flagSequence.Pause(); }
    void OnReplayAnimationWinnerFlag(GameEntity& /*entity*/) override { _flagSequence.Play(); }
    void OnWinnerFlagUIPointPosition(GameEntity& entity, Vector3 screenPoint) override;
    void OnAvailableWinnerFlag(GameEntity& entity, bool isAvailable) override;
    void OnPlayerInFlagDistance(GameEntity& /*entity*/, bool isNear) override { _marker.SetNear(isNear); }

private:
    Tween MakeFlagSequence();
    Tween MakeParticleSequence();
    void Celebrate();

    /// Seconds; the phases of the animation are shares of it.
    float capturedTime = 3;
    Ref<DetectionArea> detectionArea;
    Asset<Material> defaultMaterial;
    Asset<Material> winMaterials;
    Ref<ModelRenderer> flagView;
    Ref<ParticleEffect> flagPuff;
    std::vector<Ref<ParticleEffect>> particleSystems;
    /// Squared.
    float flagDistance = 25;
    /// The cloth's local height at the foot of the pole.
    float endMoveDownValue = 1;

    ScreenMarker _marker;
    Tween _flagSequence;
    Tween _particleSequence;
};
