/*
 * Turns a strike into a request for a projectile. When a unit gains Attack, the shared base keeps
 * those that are ready and of the derived class's kind, looks up the stored target among the
 * living fighters and requests the shot with the shooter's buffed damage. A derived class answers
 * two questions: which units it serves, and with what prefab, launch point and aim they shoot.
 */
#pragma once

#include "game/core/configs/game_config.h"
#include "game/core/queries.h"
#include "game/units/combat/hits.h"
#include "game/units/projectiles/launch.h"
#include "game/units/projectiles/projectile.h"
#include "game/units/unit_queries.h"
#include "game/units/views/bot.h"
#include "game/units/views/enemy.h"

/// The strike of a unit that fights at a distance. If its target has died meanwhile, it holds its fire.
class LaunchSystem : public ReactiveSystem<GameEntity> {
public:
    LaunchSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game, Added(GameMatcher::Attack())),
          _game(game),
          _config(config),
          _targets(game.GetGroup(Units::LivingFighters())) {}

protected:
    struct Shot {
        Template<MonoBehAdv> prefab;
        Vector3 launchPoint;
        Aim aim;
    };

private:
    virtual bool Shoots(const GameEntity& unit) const = 0;
    virtual Shot ShotOf(const GameEntity& shooter, const GameConfig& config) const = 0;

    // Final, so that a derived class can narrow the choice by kind but cannot skip the readiness
    // test.
    bool Filter(const GameEntity& entity) const final { return IsReadyToStrike(entity) && Shoots(entity); }

    void React(GameEntity& shooter) final {
        const GameEntity* target = Units::FindIn(_game, _targets, shooter.attackRangeTarget().value);
        // This exit comes before the removal below, so a shooter whose target is not found keeps
        // its attackRangeTarget.
        if (!target) return;
        const Shot shot = ShotOf(shooter, _config);
        RequestProjectile(_game, shooter, *target, shot.prefab, shot.launchPoint, shot.aim, BuffedDamage(shooter));
        shooter.RemoveAttackRangeTarget();
    }

    GameContext& _game;
    const GameConfig& _config;
    GameGroup& _targets;
};

/// Arrows and flasks.
class ShotSystem final : public LaunchSystem {
public:
    using LaunchSystem::LaunchSystem;

private:
    bool Shoots(const GameEntity& unit) const override { return unit.isArcher() || unit.isWitch(); }

    Shot ShotOf(const GameEntity& shooter, const GameConfig& config) const override {
        // Whatever is not an archer gets a flask. That holds while Shoots admits just archers and
        // witches, so another kind added there needs its own branch here.
        if (shooter.isArcher()) return {config.ArrowPrefab(), PositionOf(shooter), Aim::Homing};
        return {config.FlaskPrefab, PositionOf(shooter), Aim::Homing};
    }
};

class FireballShotSystem final : public LaunchSystem {
public:
    using LaunchSystem::LaunchSystem;

private:
    bool Shoots(const GameEntity& unit) const override { return unit.isDragon(); }

    Shot ShotOf(const GameEntity& shooter, const GameConfig& config) const override {
        // A cast to a reference throws std::bad_cast on a mismatch. CreateUnit sets isDragon by
        // testing the view for this same class, so the two agree.
        const auto& dragon = dynamic_cast<const BotDragon&>(*shooter.unitView().value);
        return {config.FireballPrefab, dragon.DragonNose().Position(), Aim::Straight};
    }
};

class GhastSpitShotSystem final : public LaunchSystem {
public:
    using LaunchSystem::LaunchSystem;

private:
    bool Shoots(const GameEntity& unit) const override { return unit.isGhast(); }

    Shot ShotOf(const GameEntity& shooter, const GameConfig& config) const override {
        const auto& ghast = dynamic_cast<const EnemyGhast&>(*shooter.unitView().value);
        return {config.GhastSpitPrefab, ghast.GhastMouth().Position(), Aim::Straight};
    }
};
