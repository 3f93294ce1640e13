#pragma once

#include "game/core/prelude.h"
#include "game/units/unit_queries.h"

/// Paces the searches for targets. When both ticks fall in one frame both searches run, because a system that has
/// collected a flag does not mind that it was cleared again.
class SearchTargetsUpdateSystem final : public ExecuteSystem {
public:
    explicit SearchTargetsUpdateSystem(GameContext& game) : _troops(game.GetGroup(Units::LivingTroops())) {}

    void Execute() override {
        const float now = Time::Now();
        if (now >= _nextAttackTick) {
            _nextAttackTick = now + kAttackTickSeconds;
            Tick(Purpose::Attack);
        }
        if (now >= _nextPursuitTick) {
            _nextPursuitTick = now + kPursuitTickSeconds;
            Tick(Purpose::Pursuit);
        }
    }

private:
    enum class Purpose { Attack, Pursuit };

    static constexpr float kAttackTickSeconds = 0.2f;
    static constexpr float kPursuitTickSeconds = 0.5f;

    void Tick(Purpose purpose) {
        for (GameEntity& unit : _troops) {
            if (!unit.isEnemy() && !unit.isCombatMode()) continue;
            unit.isSearchTargetInAgroRange(purpose == Purpose::Pursuit);
            unit.isSearchTargetInAttackRange(purpose == Purpose::Attack);
        }
    }

    GameGroup& _troops;
    float _nextAttackTick = 0.0f;
    float _nextPursuitTick = 0.0f;
};
