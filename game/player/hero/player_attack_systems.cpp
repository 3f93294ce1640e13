/*
 * Runs the hero's attack as a chain of systems that pass the work on through components. The
 * search stores a target and raises StartAttack, the wind-up and recharge rules do the timing, and
 * the systems that react to Attack deliver the blow. AttackRangeTarget is the state they share:
 * the search skips a hero who still has one, so whoever delivers the blow must also remove it. The
 * last system drops targets that the hero can no longer fight.
 */
#include "game/player/hero/player_attack_systems.h"

#include "game/core/configs/game_config.h"
#include "game/core/game_tools.h"
#include "game/core/queries.h"
#include "game/mechanics/warden/warden_hit_system.h"
#include "game/units/combat/blow_countdowns.h"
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
    // The group does the gating. Setting a target takes the hero out of it, so StartAttack is
    // raised once per target, and he comes back only when both the target and Recharge are gone.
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
            // The target is kept as a hash code, not as a reference. Later systems look the enemy
            // up again and must expect to find nothing if it has died since.
            hero.ReplaceAttackRangeTarget(enemy->hashCode().value);
            hero.isStartAttack(true);
        }
    }

private:
    /// Null when none is in range. Of two equally near, the later wins.
    const GameEntity* GetNearestUnitEntity(Vector3 position, float range) const {
        const GameEntity* nearest = nullptr;
        // The bound starts at the squared range and shrinks to the best distance so far. With a
        // range of 5 it starts at 25; an enemy at 3 lowers it to 9, and one at 4, with 16, is then
        // skipped. An enemy exactly at the range still counts.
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

/// A target chosen while a wind-up runs gets that wind-up's blow.
class PlayerChargeSystem final : public WindUpStartRule {
public:
    explicit PlayerChargeSystem(GameContext& game) : WindUpStartRule(game) {}

private:
    // Narrows the shared wind-up rule to the hero, so that other units' attacks are not timed
    // here.
    bool Times(const GameEntity& entity) const override { return IsHero(entity); }
};

class PlayerChargingSystem final : public WindUpEndRule {
public:
    explicit PlayerChargingSystem(GameContext& game)
        : WindUpEndRule(game.GetGroup(Heroes().AllOf(GameMatcher::AttackDurationCounter()))) {}
};

class PlayerHitSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerHitSystem(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::Attack())), _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override {
        // The target can be dropped during the wind-up, and then the blow passes without a hit. A
        // hero in warden form is turned away here, so he makes no ordinary hit and this system
        // leaves his target in place.
        return IsHero(entity) && entity.isWarrior() && entity.hasAttackRangeTarget() && entity.hasDamage() &&
               !entity.wardenActive().value;
    }

    void React(GameEntity& hero) override {
        // The hit needs the target's code, so it is made before the target is removed.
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
        // The target is required here because React reads and removes it without a check of its
        // own.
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

/// The hero recovers at his own pace, whatever his haste.
class PlayerRechargeStartSystem final : public RechargeStartRule {
public:
    explicit PlayerRechargeStartSystem(GameContext& game) : RechargeStartRule(game) {}

private:
    bool Times(const GameEntity& entity) const override { return IsHero(entity); }
};

class PlayerRechargeProcessSystem final : public RechargeEndRule {
public:
    // Only heroes with a running recharge counter are in the group, so the rule has nothing to do
    // between attacks.
    explicit PlayerRechargeProcessSystem(GameContext& game)
        : RechargeEndRule(game.GetGroup(Heroes().AllOf(GameMatcher::AttackRechargeCounter()))) {}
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
            // The front line is tested first: behind it the target goes at once, with no lookup
            // and however near the enemy is.
            if (!hero.isPlayerBeyondFrontBorderLine() || IsTargetOutOfReach(hero)) hero.RemoveAttackRangeTarget();
        }
    }

private:
    bool IsTargetOutOfReach(const GameEntity& hero) const {
        // A target that is no longer among the living enemies gives null, which counts as not out
        // of reach. That is how a dead one stays in place for the blow to remove.
        const GameEntity* enemy = Units::FindIn(_game, _enemies, hero.attackRangeTarget().value);
        return enemy && !GameTools::IsInFlatRange(PositionOf(hero), PositionOf(*enemy), hero.attackRange().value);
    }

    GameContext& _game;
    GameGroup& _heroes;
    GameGroup& _enemies;
};

}  // namespace

// Listed in the order of one attack: search, wind-up, blow, recovery, then the release of lost
// targets. PlayerHitSystem and PlayerShotSystem both answer Attack, and their filters split the
// work between warrior and archer.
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
