#include "game/units/combat/attack_systems.h"

#include "game/core/game_tools.h"
#include "game/core/queries.h"
#include "game/units/combat/blow_countdowns.h"
#include "game/units/combat/hits.h"
#include "game/units/projectiles/shot_systems.h"
#include "game/units/unit_queries.h"

namespace {

Matcher<GameEntity> Troops(const Matcher<GameEntity>& counter) {
    return GameMatcher::AllOf(GameMatcher::Unit(), counter).NoneOf(GameMatcher::Player());
}

bool IsTroop(const GameEntity& entity) {
    return entity.isUnit() && !entity.isPlayer();
}

/// A living unit stands still from the wind-up until its recharge is over.
class ChargeSystem final : public WindUpStartRule {
public:
    explicit ChargeSystem(GameContext& game) : WindUpStartRule(game) {}

private:
    bool Times(const GameEntity& entity) const override { return IsTroop(entity) && entity.isAlive(); }
    void OnStarted(GameEntity& unit) override { unit.isAiPathLockMove(true); }
};

class ChargingSystem final : public WindUpEndRule {
public:
    explicit ChargingSystem(GameContext& game)
        : WindUpEndRule(game.GetGroup(Troops(GameMatcher::AttackDurationCounter()))) {}
};

/// The melee blow. The striker keeps its target, and so keeps facing it.
class HitSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit HitSystem(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::Attack())), _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return IsReadyToStrike(entity) && (entity.isWarrior() || entity.isSpidy());
    }
    void React(GameEntity& unit) override { CreateHit(_game, unit.attackRangeTarget().value, BuffedDamage(unit)); }

    GameContext& _game;
};

/// A giant's blow, which takes every opponent in a quarter circle before it.
class AoEHitSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit AoEHitSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::Attack())),
          _game(game),
          _fighters(game.GetGroup(Units::LivingFighters())) {}

private:
    /// Degrees to either side; the last digit keeps rounding from sparing someone on the very edge.
    static constexpr float kHalfCone = 45.001f;

    bool Filter(const GameEntity& entity) const override {
        return IsReadyToStrike(entity) && (entity.isIronGolem() || entity.isEnderman());
    }

    void React(GameEntity& giant) override {
        giant.RemoveAttackRangeTarget();
        const Vector3 origin = PositionOf(giant);
        const Vector3 forward = giant.transform().value->Forward();
        for (const GameEntity& victim : _fighters) {
            if (Units::IsOnHerosSide(victim) == Units::IsOnHerosSide(giant)) continue;
            const Vector3 position = PositionOf(victim);
            if (GameTools::IsInFlatRange(origin, position, giant.attackRange().value) &&
                Angle(forward, position - origin) <= kHalfCone) {
                CreateHit(_game, victim.hashCode().value, BuffedDamage(giant));
            }
        }
    }

    GameContext& _game;
    GameGroup& _fighters;
};

/// A unit's haste shortens its recharge; a golem's is his own.
class RechargeStartSystem final : public RechargeStartRule {
public:
    explicit RechargeStartSystem(GameContext& game) : RechargeStartRule(game) {}

private:
    bool Times(const GameEntity& entity) const override { return IsTroop(entity) && entity.hasBuffAttackRate(); }
    float Length(const GameEntity& unit) const override {
        const float haste = unit.isIronGolem() ? 1.0f : unit.buffAttackRate().value;
        return unit.attackRecharge().value / haste;
    }
};

/// At the end of its recharge a unit may walk again.
class RechargeProcessSystem final : public RechargeEndRule {
public:
    explicit RechargeProcessSystem(GameContext& game)
        : RechargeEndRule(game.GetGroup(Troops(GameMatcher::AttackRechargeCounter()))) {}

private:
    void OnEnded(GameEntity& unit) override { unit.isAiPathUnlockMove(true); }
};

/// A unit with someone in reach faces them at once.
class AimToTargetSystem final : public ExecuteSystem {
public:
    explicit AimToTargetSystem(GameContext& game)
        : _game(game),
          _attackers(game.GetGroup(Units::LivingTroops().AllOf(GameMatcher::AttackRangeTarget()))),
          _targets(game.GetGroup(Units::LivingFighters())) {}

    void Execute() override {
        for (GameEntity& attacker : _attackers) {
            const GameEntity* target = Units::FindIn(_game, _targets, attacker.attackRangeTarget().value);
            if (!target) continue;
            const Vector3 direction = (PositionOf(*target) - PositionOf(attacker)).WithY(0.0f);
            attacker.ReplaceRotation(Quaternion::LookRotation(direction));
        }
    }

private:
    GameContext& _game;
    GameGroup& _attackers;
    GameGroup& _targets;
};

}  // namespace

AttackSystems::AttackSystems(GameContext& game, const GameConfig& config) {
    Add<ChargeSystem>(game);
    Add<ChargingSystem>(game);  // raises `Attack`, which all the strikes and the recharge see in the same frame
    Add<HitSystem>(game);
    Add<AoEHitSystem>(game);
    Add<ShotSystem>(game, config);
    Add<FireballShotSystem>(game, config);
    Add<GhastSpitShotSystem>(game, config);
    Add<RechargeStartSystem>(game);
    Add<RechargeProcessSystem>(game);
    Add<AimToTargetSystem>(game);
}
