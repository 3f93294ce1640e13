#pragma once

#include "engine/navigation/avoidance_controller.h"
#include "engine/navigation/path_agent.h"
#include "game/core/prelude.h"

/// Hands a unit's speeds to its path agent.
class AIBaseView : public Behaviour,
                   public IAiPathLockMoveListener,
                   public IAiPathUnlockMoveListener,
                   public IAiPathSetDestinationListener,
                   public IAiPathDestinationReachedListener,
                   public IAiPathDestinationReachedResetListener,
                   public IMovementSpeedListener,
                   public ITurningSpeedListener,
                   public IAccelerationListener {
public:
    virtual PathAgent& Agent() const = 0;
    PathAgent& Seeker() const { return *_seeker; }
    AvoidanceController& RVOController() const { return *_rvoController; }

    // What the agent was last told and last reported, for looking into a unit. They drive nothing.
    Vector3 Destination() const { return _destination; }
    bool ReachedDestination() const { return _reachedDestination; }
    bool CanMove() const { return _canMove; }

    void Describe(Fields& fields) override;

    void OnAiPathLockMove(GameEntity&) override { _canMove = false; }
    void OnAiPathUnlockMove(GameEntity&) override { _canMove = true; }
    void OnAiPathSetDestination(GameEntity&, Vector3 value) override { _destination = value; }
    void OnAiPathDestinationReached(GameEntity&) override { _reachedDestination = true; }
    void OnAiPathDestinationReachedReset(GameEntity&) override { _reachedDestination = false; }
    void OnMovementSpeed(GameEntity&, float value) override { Agent().maxSpeed = value; }
    void OnTurningSpeed(GameEntity&, float value) override { Agent().rotationSpeed = value; }
    void OnAcceleration(GameEntity&, float value) override { Agent().acceleration = value; }

private:
    Ref<PathAgent> _seeker;
    Ref<AvoidanceController> _rvoController;
    Vector3 _destination;
    bool _reachedDestination = false;
    bool _canMove = false;
};

/// The agent of a unit that the path systems steer.
class RichAIPathView final : public AIBaseView {
public:
    PathAgent& Agent() const override { return *_richAI; }
    void Describe(Fields& fields) override;

private:
    Ref<PathAgent> _richAI;
};

/// An agent that is given its speeds and is measured, but that no system sends anywhere.
class AIPathView final : public AIBaseView {
public:
    PathAgent& Agent() const override { return *_aIPath; }
    void Describe(Fields& fields) override;

private:
    Ref<PathAgent> _aIPath;
};
