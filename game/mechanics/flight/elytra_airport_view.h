#pragma once

#include "game/buildings/general/folding_view.h"

namespace Engine {
class FeedbackPlayer;
class Label;
class ParticleEffect;
}  // namespace Engine

class DetectionArea;
class ElytraGroundTargetCrossView;
class ElytraPlayerView;

/// Marks the empty glider that waits on its pedestal between flights.
class ElytraPedestalModelView final : public Behaviour {};

/// The building from which the hero takes off. It also makes the entities of the cross and of the flyer.
class ElytraAirportView final : public FoldingView,
                                public ISetActiveListener,
                                public ITimerReadyListener,
                                public IElytraActiveListener,
                                public IElytraDanceLastTimeListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

private:
    void OnSetActive(GameEntity& airport, bool value) override;
    void OnTimerReady(GameEntity& airport, int value) override;
    void OnElytraActive(GameEntity& airport, bool value) override;
    void OnElytraDanceLastTime(GameEntity& airport, float value) override;

    Ref<DetectionArea> detectionArea;
    int unlockLevelNumber = 0;
    Ref<Label> timer;
    /// Played as the glider leaves its pedestal, and as it comes back.
    std::vector<Ref<ParticleEffect>> vfxSwitchControl;
    Ref<ElytraPedestalModelView> elytraModel;
    Quaternion elytraModelDefaultRotation;
    Ref<SceneObject> playerWaitingPoint;
    float elytraDanceCooldown = 5;
    /// Draws the eye to the glider while the hero is near.
    Ref<FeedbackPlayer> elytraDanceFeedback;
    Ref<ElytraGroundTargetCrossView> groundTargetCrossView;
    Ref<ElytraPlayerView> elytraPlayerView;
};
