#pragma once

#include "game/core/prelude.h"
#include "game/core/queries.h"

// Allies and enemies each go to a wait point of their own when no battle calls them: an ally to its place in the
// waiting area, an enemy to its post. Arriving and standing there are the same for both; each side names its systems
// over these rules.

/// A unit that arrives at its wait point stands on it.
class ReachedWaitPointRule : public ReactiveSystem<GameEntity> {
protected:
    explicit ReachedWaitPointRule(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::AiPathDestinationReached())) {}

    /// Whether the unit is of the side that this system moves.
    virtual bool IsOfSide(const GameEntity& unit) const = 0;

private:
    bool Filter(const GameEntity& entity) const final {
        return entity.isUnit() && IsOfSide(entity) && entity.isMoveStateGoingToWaitPoint();
    }

    void React(GameEntity& unit) final {
        unit.isMoveStateGoingToWaitPoint(false);
        unit.isMoveStateOnWaitPoint(true);
    }
};

/// Those standing on their wait points face one way. One that already does, in its rotation and on the screen, is
/// left as it is rather than told again.
class AimOnWaitPointRule : public ExecuteSystem {
public:
    void Execute() final {
        for (GameEntity& unit : _waiting) {
            if (IsFacing(unit)) continue;
            unit.ReplaceRotation(_facing);
        }
    }

protected:
    AimOnWaitPointRule(GameContext& game, const Matcher<GameEntity>& side, Quaternion facing)
        : _waiting(game.GetGroup(side.AllOf(GameMatcher::MoveStateOnWaitPoint()))), _facing(facing) {}

private:
    bool IsFacing(const GameEntity& unit) const {
        return unit.hasRotation() && unit.rotation().value == _facing && unit.hasTransform() &&
               ObjectOf(unit).Rotation() == _facing;
    }

    GameGroup& _waiting;
    Quaternion _facing;
};
