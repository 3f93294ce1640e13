#pragma once

#include "game/core/prelude.h"

// A blow is timed by two countdowns, each held as the game time at which it runs out: the wind-up, which ends in the
// strike (`Attack`), and the recharge that follows every strike. The units and the hero keep the same clock; each
// names its systems over these, saying whom they time and what else a countdown changes for them.

/// Starts the wind-up on `StartAttack`. One that is running is neither restarted nor lengthened.
class WindUpStartRule : public ReactiveSystem<GameEntity> {
protected:
    explicit WindUpStartRule(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::StartAttack())) {}

    /// Whether this system times the entity's blows.
    virtual bool Times(const GameEntity& entity) const = 0;
    virtual void OnStarted(GameEntity& /*striker*/) {}

private:
    bool Filter(const GameEntity& entity) const final {
        return Times(entity) && entity.hasAttackDuration() && !entity.hasAttackDurationCounter();
    }

    void React(GameEntity& striker) final {
        striker.AddAttackDurationCounter(Time::Now() + striker.attackDuration().value);
        OnStarted(striker);
    }
};

/// Strikes when the wind-up is over, in the order of `windingUp`.
class WindUpEndRule : public ExecuteSystem {
public:
    void Execute() final {
        const float now = Time::Now();
        for (GameEntity& striker : _windingUp) {
            if (striker.attackDurationCounter().value > now) continue;
            striker.RemoveAttackDurationCounter();
            striker.isAttack(true);
        }
    }

protected:
    explicit WindUpEndRule(GameGroup& windingUp) : _windingUp(windingUp) {}

private:
    GameGroup& _windingUp;
};

/// Every strike is followed by a recharge, whether it found its target or not.
class RechargeStartRule : public ReactiveSystem<GameEntity> {
protected:
    explicit RechargeStartRule(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::Attack())) {}

    /// Whether this system times the entity's blows.
    virtual bool Times(const GameEntity& entity) const = 0;
    /// Seconds until the next blow may begin.
    virtual float Length(const GameEntity& striker) const { return striker.attackRecharge().value; }

private:
    bool Filter(const GameEntity& entity) const final {
        return Times(entity) && entity.hasAttackRecharge() && !entity.hasAttackRechargeCounter();
    }

    void React(GameEntity& striker) final {
        striker.AddAttackRechargeCounter(Time::Now() + Length(striker));
        striker.isRecharge(true);
    }
};

/// Ends the recharges that are over, in the order of `recharging`.
class RechargeEndRule : public ExecuteSystem {
public:
    void Execute() final {
        const float now = Time::Now();
        for (GameEntity& striker : _recharging) {
            if (striker.attackRechargeCounter().value > now) continue;
            striker.RemoveAttackRechargeCounter();
            striker.isRecharge(false);
            OnEnded(striker);
        }
    }

protected:
    explicit RechargeEndRule(GameGroup& recharging) : _recharging(recharging) {}

    virtual void OnEnded(GameEntity& /*striker*/) {}

private:
    GameGroup& _recharging;
};
