#include "game/player/hero/player_attack_systems.h"

#include "game/core/configs/game_config.h"
#include "game/core/game_tools.h"
#include "game/core/queries.h"
#include "game/mechanics/warden/warden_hit_system.h"
#include "game/units/combat/hits.h"
#include "game/units/projectiles/launch.h"
#include "game/units/projectiles/projectile.h"
#include "game/units/unit_queries.h"

namespace {

Matcher<GameEntity> Heroes() {
    return GameMatcher::AllOf(GameMatcher::Unit(), GameMatcher::Player());
}

bool IsHero(const GameEntity& entity) {
    return entity.isUnit() && entity.isPlayer();
}

class PlayerSearchEnemyInAttackRangeSystem final : public ExecuteSystem {
public:
    explicit PlayerSearchEnemyInAttackRangeSystem(GameContext& game)
        : _heroes(game.GetGroup(
              Heroes()
                  .AllOf(GameMatcher::Alive(), GameMatcher::AttackRange(), GameMatcher::PlayerBeyondFrontBorderLine())
                  .NoneOf(GameMatcher::AttackRangeTarget(), GameMatcher::Recharge()))),
          _enemies(game.GetGroup(Units::LivingEnemies())) {}

    void Execute() override {
        for (GameEntity& hero : _heroes) {
            const GameEntity* enemy = GetNearestUnitEntity(PositionOf(hero), hero.attackRange().value);
            if (!enemy) continue;
            hero.ReplaceAttackRangeTarget(enemy->hashCode().value);
            hero.isStartAttack(true);
        }
    }

private:
    /// Null when none is in range. Of two equally near, the later wins.
    const GameEntity* GetNearestUnitEntity(Vector3 position, float range) const {
        const GameEntity* nearest = nullptr;
        float bound = range * range;
        for (const GameEntity& enemy : _enemies) {
            const float sqrDistance = GameTools::GetFlatSqrDistance(position, PositionOf(enemy));
            if (sqrDistance > bound) continue;
            nearest = &enemy;
            bound = sqrDistance;
        }
        return nearest;
    }

    GameGroup& _heroes;
    GameGroup& _enemies;
};

/// Starts the wind-up. A target chosen while one already runs gets that wind-up's blow.
class PlayerChargeSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerChargeSystem(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::StartAttack())) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return IsHero(entity) && entity.hasAttackDuration() && !entity.hasAttackDurationCounter();
    }
    void React(GameEntity& hero) override { hero.AddAttackDurationCounter(Time::Now() + hero.attackDuration().value); }
};

class PlayerChargingSystem final : public ExecuteSystem {
public:
    explicit PlayerChargingSystem(GameContext& game)
        : _heroes(game.GetGroup(Heroes().AllOf(GameMatcher::AttackDurationCounter()))) {}

    void Execute() override {
        for (GameEntity& hero : _heroes) {
            if (hero.attackDurationCounter().value > Time::Now()) continue;
            hero.RemoveAttackDurationCounter();
            hero.isAttack(true);
        }
    }

private:
    GameGroup& _heroes;
};

class PlayerHitSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerHitSystem(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::Attack())), _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return IsHero(entity) && entity.isWarrior() && entity.hasAttackRangeTarget() && entity.hasDamage() &&
               !entity.wardenActive().value;
    }

    void React(GameEntity& hero) override {
        CreateHit(_game, hero.attackRangeTarget().value, hero.damage().value);
        hero.RemoveAttackRangeTarget();
    }

    GameContext& _game;
};

class PlayerShotSystem final : public ReactiveSystem<GameEntity> {
public:
    PlayerShotSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game, Added(GameMatcher::Attack())),
          _game(game),
          _config(config),
          _targets(game.GetGroup(Units::LivingTroops())) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return IsHero(entity) && entity.isArcher() && entity.hasAccuracyCurve() && entity.hasAttackRangeTarget() &&
               entity.hasDamage();
    }

    void React(GameEntity& hero) override {
        if (const GameEntity* target = Units::FindIn(_game, _targets, hero.attackRangeTarget().value)) {
            RequestProjectile(_game, hero, *target, _config.ArrowPrefab(), PositionOf(hero), Aim::Homing,
                              hero.damage().value)
                .isProjectileArrow(true);
        }
        // A target that fell during the wind-up goes too, or he would never look for another.
        hero.RemoveAttackRangeTarget();
    }

    GameContext& _game;
    const GameConfig& _config;
    GameGroup& _targets;
};

/// Every blow is followed by a recovery, whether it found a target or not.
class PlayerRechargeStartSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerRechargeStartSystem(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::Attack())) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return IsHero(entity) && entity.hasAttackRecharge() && !entity.hasAttackRechargeCounter();
    }

    void React(GameEntity& hero) override {
        hero.AddAttackRechargeCounter(Time::Now() + hero.attackRecharge().value);
        hero.isRecharge(true);
    }
};

class PlayerRechargeProcessSystem final : public ExecuteSystem {
public:
    explicit PlayerRechargeProcessSystem(GameContext& game)
        : _heroes(game.GetGroup(Heroes().AllOf(GameMatcher::AttackRechargeCounter()))) {}

    void Execute() override {
        for (GameEntity& hero : _heroes) {
            if (hero.attackRechargeCounter().value > Time::Now()) continue;
            hero.RemoveAttackRechargeCounter();
            hero.isRecharge(false);
        }
    }

private:
    GameGroup& _heroes;
};

/// Lets go of a target that is out of reach, and of any behind the front line. A dead one stays until the blow.
class PlayerRemoveAttackRangeTargetSystem final : public ExecuteSystem {
public:
    explicit PlayerRemoveAttackRangeTargetSystem(GameContext& game)
        : _game(game),
          _heroes(game.GetGroup(GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::AttackRangeTarget()))),
          _enemies(game.GetGroup(Units::LivingEnemies())) {}

    void Execute() override {
        for (GameEntity& hero : _heroes) {
            if (!hero.isPlayerBeyondFrontBorderLine() || IsTargetOutOfReach(hero)) hero.RemoveAttackRangeTarget();
        }
    }

private:
    bool IsTargetOutOfReach(const GameEntity& hero) const {
        const GameEntity* enemy = Units::FindIn(_game, _enemies, hero.attackRangeTarget().value);
        return enemy && !GameTools::IsInFlatRange(PositionOf(hero), PositionOf(*enemy), hero.attackRange().value);
    }

    GameContext& _game;
    GameGroup& _heroes;
    GameGroup& _enemies;
};

}  // namespace

PlayerAttackSystems::PlayerAttackSystems(GameContext& game, const GameConfig& config) {
    Add<PlayerSearchEnemyInAttackRangeSystem>(game);
    Add<PlayerChargeSystem>(game);
    Add<PlayerChargingSystem>(game);
    Add<PlayerHitSystem>(game);
    Add<WardenHitSystem>(game);
    Add<PlayerShotSystem>(game, config);
    Add<PlayerRechargeStartSystem>(game);
    Add<PlayerRechargeProcessSystem>(game);
    Add<PlayerRemoveAttackRangeTargetSystem>(game);
}
