#pragma once

#include "game/core/prelude.h"

/// A coin. The rules place its object; its body may be drawn a little aside, so that a tower can sway.
class MoneyView final : public MonoBehAdvGame,
                        public IPositionListener,
                        public IRotationListener,
                        public ILocalPositionListener,
                        public ILocalRotationListener,
                        public IIndexListener {
public:
    void Describe(Fields& fields) override;
    /// Follows the entity's pose and index from now on.
    void Listen();

    /// Moves the coin under `parent`, where it stands. It keeps its own size, even out of a folded pile.
    void MoveUnder(SceneObject& parent);
    /// Draws the body moved and tilted, both in world space, until the coin gets another parent.
    void Displace(Vector3 offset, Quaternion tilt);

    /// Notes that the coin sets out for the hero's back now.
    void BeginFlight(float duration);
    /// How far it has come, from 0 to 1.
    float FlightProgress() const { return _flightProgress; }

    /// The place in its column or pile; -1 until it is first laid out.
    int Index() const { return _index; }

    float jumpPower = 1;
    int jumpQuantity = 1;
    float jumpAnimationDuration = 0.3f;

private:
    void OnPosition(GameEntity& entity, Vector3 value) override;
    void OnRotation(GameEntity& entity, Quaternion value) override;
    void OnLocalPosition(GameEntity& entity, Vector3 value) override;
    void OnLocalRotation(GameEntity& entity, Quaternion value) override;
    void OnIndex(GameEntity& entity, int value) override;

    Ref<SceneObject> _body;
    int _index = -1;
    float _flightProgress = 0;
};
