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

/// Ends each countdown that has run out, in the order of `counting`.
class CountdownEndRule : public ExecuteSystem {
public:
    void Execute() final {
        const float now = Time::Now();
        for (GameEntity& striker : _counting) {
            if (RunsOutAt(striker) > now) continue;
            End(striker);
        }
    }

protected:
    explicit CountdownEndRule(GameGroup& counting) : _counting(counting) {}

    /// The game time of the end.
    virtual float RunsOutAt(const GameEntity& striker) const = 0;
    /// Removes the countdown, and does what its end does.
    virtual void End(GameEntity& striker) = 0;

private:
    GameGroup& _counting;
};

/// Strikes when the wind-up is over, in the order of `windingUp`.
class WindUpEndRule : public CountdownEndRule {
protected:
    explicit WindUpEndRule(GameGroup& windingUp) : CountdownEndRule(windingUp) {}

private:
    float RunsOutAt(const GameEntity& striker) const final { return striker.attackDurationCounter().value; }
    void End(GameEntity& striker) final {
        striker.RemoveAttackDurationCounter();
        striker.isAttack(true);
    }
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
class RechargeEndRule : public CountdownEndRule {
protected:
    explicit RechargeEndRule(GameGroup& recharging) : CountdownEndRule(recharging) {}

    virtual void OnEnded(GameEntity& /*striker*/) {}

private:
    float RunsOutAt(const GameEntity& striker) const final { return striker.attackRechargeCounter().value; }
    void End(GameEntity& striker) final {
        striker.RemoveAttackRechargeCounter();
        striker.isRecharge(false);
        OnEnded(striker);
    }
};
