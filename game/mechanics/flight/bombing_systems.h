/*
 * Steers the cross during a flight and takes a bomb from the beat of a timer to its explosion. The
 * stages hand over through components: the timer flags an attack, the flag leads to a list of
 * enemy ids on the flyer, a filled list leads to a bomb entity, and a bomb at ground level is
 * flagged for damage and leaves a request for the explosion. The drop and the damage share the
 * list on the flyer but read it at different moments.
 */
#pragma once

#include "engine/effects/particle_effect.h"
#include "game/core/configs/game_config.h"
#include "game/core/game_tools.h"
#include "game/core/queries.h"
#include "game/mechanics/flight/flight_views.h"
#include "game/player/control.h"
#include "game/units/combat/hits.h"
#include "game/units/unit_queries.h"

// The kind is tested first because the airport and the cross carry ElytraActive too, and it keeps
// the value from being read on entities that are not the flyer.
inline bool IsFlying(const GameEntity& entity) {
    return entity.isElytraPlayer() && entity.elytraActive().value;
}

/// During a flight the stick moves the cross, along the world's axes.
class ElytraGamePadMoveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ElytraGamePadMoveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::JoystickDirection())),
          _crosses(game.GetGroup(GameMatcher::ElytraTargetCross())) {}

private:
    bool Filter(const GameEntity& joystick) const override { return joystick.hasJoystickDirectionAngle(); }

    void React(GameEntity& joystick) override {
        const Vector2 stick = joystick.joystickDirection().value;
        // A locked stick writes a zero velocity instead of skipping the cross, which would
        // otherwise keep the last one it was given.
        const bool isLocked = Control::IsLocked(joystick);
        for (GameEntity& cross : _crosses) {
            if (!cross.elytraActive().value) continue;
            // The curve takes the squared length of the stick, and the stick then scales the
            // velocity once more. Pushed to (0.6, 0), it reads the curve at 0.36 and gives 0.6 *
            // speed * share along x. The stick's y becomes the world's z.
            const float share = cross.accelerationCurve().value.Evaluate(stick.SqrMagnitude());
            const Vector3 velocity = Vector3{stick.x, 0, stick.y} * cross.movementSpeed().value * share;
            cross.ReplaceVelocity(isLocked ? Vector3::Zero() : velocity);
        }
    }

    GameGroup& _crosses;
};

/// Notes whether the flyer is at the cross. Between its two bounds the answer stays as it was.
class ElytraDestinationObserverSystem final : public ExecuteSystem {
public:
    explicit ElytraDestinationObserverSystem(GameContext& game)
        : _game(game), _crosses(game.GetGroup(GameMatcher::ElytraTargetCross())) {}

    void Execute() override {
        GameEntity* flyer = _game.elytraPlayerEntity();
        if (!flyer) return;
        for (const GameEntity& cross : _crosses) {
            const float sqrDistance = (PositionOf(cross) - PositionOf(*flyer)).SqrMagnitude();
            const bool isReached = flyer->destinationReached().value;
            // Both bounds are squared distances with height included: the cross counts as reached
            // below about 0.32 and as left beyond about 1.73. At a distance of 1 neither test
            // passes. The component is replaced only when the answer flips, so whoever reacts to
            // it is not woken every frame.
            if (isReached ? sqrDistance > kSqrLeft : sqrDistance < kSqrReached)
                flyer->ReplaceDestinationReached(!isReached);
        }
    }

private:
    static constexpr float kSqrReached = 0.1f;
    static constexpr float kSqrLeft = 3;

    GameContext& _game;
    GameGroup& _crosses;
};

// Asks for the end of the flight once the last bomb is dropped. The count falls at the drop, so
// that bomb is still in the air when the request is made.
class ElytraBombsCountObserverSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ElytraBombsCountObserverSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::ElytraBombsCount())) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return IsFlying(entity) && entity.elytraBombsCount().value == 0;
    }
    void React(GameEntity& flyer) override { flyer.isElytraNeedToDeactivate(true); }
};

/// Beats the time for the bombs. It goes on between flights too.
class ElytraAttackRateObserverSystem final : public ExecuteSystem {
public:
    explicit ElytraAttackRateObserverSystem(GameContext& game) : _game(game) {}

    void Execute() override {
        GameEntity* flyer = _game.elytraPlayerEntity();
        if (!flyer) return;
        const float timeLeft = flyer->elytraAttackTimeCounter().value;
        // The beat comes on the first frame that finds the counter at zero or below, and the
        // overshoot is not carried over. With a timer of 0.5 and frames of 0.2 the counter goes
        // 0.3, 0.1, -0.1, and the fourth frame gives the beat.
        if (timeLeft > 0) return flyer->ReplaceElytraAttackTimeCounter(timeLeft - Time::DeltaTime());
        flyer->isElytraStartAttack(true);
        flyer->ReplaceElytraAttackTimeCounter(flyer->elytraAttackTimer().value);
    }

private:
    GameContext& _game;
};

/// On each beat, lists the enemies around the cross.
class ElytraStartAttackReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ElytraStartAttackReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::ElytraStartAttack())),
          _crosses(game.GetGroup(GameMatcher::ElytraTargetCross())),
          _enemies(game.GetGroup(Units::LivingEnemies())) {}

private:
    // The timer also beats on the ground, so beats outside a flight, or with no bombs left, are
    // dropped here.
    bool Filter(const GameEntity& entity) const override {
        return IsFlying(entity) && entity.elytraBombsCount().value > 0;
    }

    void React(GameEntity& flyer) override {
        for (const GameEntity& cross : _crosses) {
            std::vector<int> targets;
            for (const GameEntity& enemy : _enemies) {
                if (GameTools::IsInRange(PositionOf(cross), PositionOf(enemy), cross.elytraAttackRange().value)) {
                    // Ids are kept rather than references, since an enemy may die before the list
                    // is used. Readers look each id up again among the living.
                    targets.push_back(enemy.hashCode().value);
                }
            }
            // An empty list is written as well. No bomb is dropped for it, but one that lands
            // afterwards finds nobody to hit.
            flyer.ReplaceElytraAttackTargetsList(std::move(targets));
        }
    }

    GameGroup& _crosses;
    GameGroup& _enemies;
};

/// Drops one bomb towards where the first of the listed enemies stands now.
class ElytraShootProjectileReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ElytraShootProjectileReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::ElytraAttackTargetsList())),
          _game(game),
          _enemies(game.GetGroup(Units::LivingEnemies())) {}

private:
    // The bomb count is not tested here, because ElytraStartAttackReactSystem writes a list only
    // while bombs remain.
    bool Filter(const GameEntity& entity) const override {
        return IsFlying(entity) && !entity.elytraAttackTargetsList().value.empty();
    }

    void React(GameEntity& flyer) override {
        // The first enemy is the first in the group's order, not the nearest to the cross. If it
        // has died since the listing, no bomb is made and none is spent.
        const GameEntity* target = Units::FindIn(_game, _enemies, flyer.elytraAttackTargetsList().value.front());
        if (!target) return;
        GameEntity& bomb = _game.CreateEntity();
        ElytraProjectileView& view =
            flyer.elytraProjectileView().value.Instantiate(PositionOf(flyer), Quaternion::Identity());
        view.Init(bomb);
        view.Object().SetLocalScale(Vector3::One());
        // The value is a point, the enemy's position at the drop, and not a unit vector.
        bomb.AddElytraProjectileMovementDirection(PositionOf(*target));
        flyer.isElytraAttack(true);
        // Lowering the count is what wakes ElytraBombsCountObserverSystem: going from 1 to 0 ends
        // the flight.
        flyer.ReplaceElytraBombsCount(flyer.elytraBombsCount().value - 1);
    }

    GameContext& _game;
    GameGroup& _enemies;
};

/// Sets a bomb off when it reaches the ground.
class ElytraProjectileObserverSystem final : public ExecuteSystem {
public:
    explicit ElytraProjectileObserverSystem(GameContext& game)
        : _game(game),
          _falling(game.GetGroup(
              GameMatcher::AllOf(GameMatcher::ElytraProjectile()).NoneOf(GameMatcher::ElytraProjectileGrounded()))) {}

    void Execute() override {
        for (GameEntity& bomb : _falling) {
            const Vector3 position = PositionOf(bomb);
            // The ground is taken to be at height 0 everywhere, so a bomb at exactly 0 goes off.
            if (position.y > 0) continue;
            bomb.isElytraProjectileHitDamageTrigger(true);
            // This flag takes the bomb out of the group of falling ones, so that it goes off only
            // once.
            bomb.isElytraProjectileGrounded(true);
            _game.CreateEntity().AddElytraShowExplosionRequest(position);
        }
    }

private:
    GameContext& _game;
    GameGroup& _falling;
};

/// A bomb hits everyone on the latest list, which may be newer than the one that it was dropped for.
class ElytraProjectileGiveDamageToEnemySystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ElytraProjectileGiveDamageToEnemySystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::ElytraProjectileHitDamageTrigger())),
          _game(game),
          _enemies(game.GetGroup(Units::LivingEnemies())) {}

private:
    void React(GameEntity& /*bomb*/) override {
        const GameEntity* flyer = _game.elytraPlayerEntity();
        // Whether the flyer is still flying is not asked, so a bomb that lands after the flight
        // has ended still does its damage. The list is missing until the first one has been
        // written.
        if (!flyer || !flyer->hasElytraAttackTargetsList()) return;
        for (const int id : flyer->elytraAttackTargetsList().value) {
            const GameEntity* enemy = Units::FindIn(_game, _enemies, id);
            if (enemy)
                CreateHit(_game, id, enemy->isEnderman() ? flyer->damageToEnderMan().value : flyer->damage().value);
        }
    }

    GameContext& _game;
    GameGroup& _enemies;
};

class ElytraSpawnExplosionReactSystem final : public ReactiveSystem<GameEntity> {
public:
    ElytraSpawnExplosionReactSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game, Added(GameMatcher::ElytraShowExplosionRequest())), _config(config) {}

private:
    void React(GameEntity& request) override {
        // The effect has a parent and a life of its own, so it outlasts the request, which is
        // destroyed at once. It removes itself when it has played out.
        ParticleEffect& explosion = _config.vfxExplosion.Instantiate(request.elytraShowExplosionRequest().value,
                                                                     Quaternion::Identity(), InstanceHeap::Parent());
        explosion.destroyWhenDone = true;
        explosion.Play();
        request.Destroy();
    }

    const GameConfig& _config;
};
