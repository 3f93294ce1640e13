/*
 * Runs a dragon's visit from the grant to the flight home. A grant becomes a summons beside a
 * living hero, the arrival starts a timer, and the dragon leaves when the time is up or no enemy
 * is left. The flag `isDragonAnimationPlaying` on the battle reward group spans the visit: it goes
 * up with the grant and comes down when the dragon departs or vanishes with its stage.
 */
#include "game/units/dragon/dragon_systems.h"

#include "game/core/configs/game_config.h"
#include "game/core/queries.h"
#include "game/units/unit_factory.h"
#include "game/units/unit_queries.h"
#include "game/units/views/bot.h"

namespace {

Matcher<GameEntity> LivingHeroes() {
    return Units::Living().AllOf(GameMatcher::Player());
}

/// A dragon that is granted while the hero is dead is owed until the hero lives again.
class DragonRequestSystem final : public BatchReactiveSystem<GameEntity> {
public:
    DragonRequestSystem(GameContext& game, const GameConfig& config)
        : BatchReactiveSystem(game, {Added(GameMatcher::SpawnDragon()), Added(LivingHeroes())}),
          _game(game),
          _config(config),
          _heroes(game.GetGroup(LivingHeroes())) {}

private:
    void ReactToAll(EntityBatch<GameEntity> collected) override {
        // The batch mixes grants with heroes who have come to life, and only the grants add to the
        // debt. Two grants during the hero's death make it 2; his return adds 0 and both dragons
        // are summoned.
        for (const GameEntity& entity : collected) _owed += entity.isPlayer() ? 0 : 1;
        if (_owed == 0) return;
        // Without a living hero the loop does not run, and the debt is kept for a later batch.
        for (; _owed > 0 && !_heroes.empty(); --_owed) {
            for (const GameEntity& hero : _heroes) Summon(PositionOf(hero));
        }
        // This is reached even when the dragon is still owed, so the flag is already up while the
        // hero is dead.
        _game.battleRewardGroupEntity()->isDragonAnimationPlaying(true);
    }

    void Summon(Vector3 hero) const {
        // The offset is added to the hero's position: with him at (5, 0, 5) the view is created at
        // (15, 0, -5). The request below carries a different position, taken from the config.
        constexpr Vector3 kOutOfSight{10.0f, 0.0f, -10.0f};
        BotDragon& view = _config.DragonPrefab.Instantiate(hero + kOutOfSight, {}, InstanceHeap::Parent());
        RequestAlly(_game, view, hero + _config.DragonSpawnPosition, 0);
    }

    GameContext& _game;
    const GameConfig& _config;
    GameGroup& _heroes;
    int _owed = 0;
};

class DragonTimerStartReactSystem final : public ReactiveSystem<GameEntity> {
public:
    DragonTimerStartReactSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game, Added(GameMatcher::Dragon())), _config(config) {}

private:
    bool Filter(const GameEntity& entity) const override { return Units::IsLivingBot(entity); }
    void React(GameEntity& dragon) override {
        // This timer holds the seconds that remain, unlike the attack countdowns, which hold the
        // game time of their end.
        dragon.ReplaceTimerForDragonStayOnBattlefield(_config.TimerForDragonDespawn());
    }

    const GameConfig& _config;
};

class DragonTimerDecrease final : public ExecuteSystem {
public:
    explicit DragonTimerDecrease(GameContext& game)
        : _game(game),
          _dragons(game.GetGroup(GameMatcher::AllOf(GameMatcher::Dragon(), GameMatcher::Unit(), GameMatcher::Bot(),
                                                    GameMatcher::TimerForDragonStayOnBattlefield())
                                     .NoneOf(GameMatcher::DragonExhausted()))) {}

    void Execute() override {
        for (GameEntity& dragon : _dragons) {
            dragon.ReplaceTimerForDragonStayOnBattlefield(dragon.timerForDragonStayOnBattlefield().value -
                                                          Time::DeltaTime());
            // The dragon stays only while it has time left and there are enemies. With 0.01
            // seconds left, a frame of 0.02 brings the timer to -0.01 and ends the stay.
            if (dragon.timerForDragonStayOnBattlefield().value > 0 && !Units::NoEnemyIsLeft(*_game.currentGameEntity()))
                continue;
            dragon.RemoveTimerForDragonStayOnBattlefield();
            // This flag starts the departure, and also keeps the dragon out of this group from now
            // on.
            dragon.isDragonExhausted(true);
        }
    }

private:
    GameContext& _game;
    GameGroup& _dragons;
};

class DragonGoBackToHisLair final : public BatchReactiveSystem<GameEntity> {
public:
    explicit DragonGoBackToHisLair(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::DragonExhausted())), _game(game) {}

private:
    void ReactToAll(EntityBatch<GameEntity> dragons) override {
        for (GameEntity& dragon : dragons) Depart(dragon);
        _game.battleRewardGroupEntity()->isDragonAnimationPlaying(false);
    }

    static void Depart(GameEntity& dragon) {
        constexpr float kLairHeight = 50.0f;
        constexpr float kClimbSeconds = 4.0f;
        dragon.isCombatMode(false);
        dragon.isSearchTargetInAgroRange(false);
        dragon.isSearchTargetInAttackRange(false);
        dragon.isDragonFlyUpwards(true);
        dragon.isAttack(false);
        dragon.isStartAttack(false);
        // Health is left as it is. Losing this flag is enough for `DeathSystem` to announce a
        // death and switch off the path, while the sinking of corpses passes the dragon over.
        dragon.isAlive(false);
        Tweens::MoveY(*dragon.transform().value, kLairHeight, kClimbSeconds)
            .Eased(Ease::InQuad)
            .OnComplete([held = EntityRef<GameEntity>(dragon)] {
                // The climb takes four seconds, in which the entity may have gone with its stage,
                // so it is checked before it is written to.
                if (held->isEnabled()) held->isDragonOff(true);
            });
    }

    GameContext& _game;
};

/// A stage change takes a dragon that is still fighting along with the stage, and with it the only departure that
/// would let the offer be made again.
class DragonLostWithItsStageSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit DragonLostWithItsStageSystem(GameContext& game)
        : BatchReactiveSystem(game, Removed(GameMatcher::TimerForDragonStayOnBattlefield())),
          _game(game),
          _staying(game.GetGroup(
              GameMatcher::AllOf(GameMatcher::Dragon(), GameMatcher::TimerForDragonStayOnBattlefield()))) {}

private:
    void ReactToAll(EntityBatch<GameEntity> /*dragons*/) override {
        // The timer is also removed in an ordinary departure, so this runs then too. While another
        // dragon still has its timer, the flag is left alone.
        if (_staying.empty()) _game.battleRewardGroupEntity()->isDragonAnimationPlaying(false);
    }

    GameContext& _game;
    GameGroup& _staying;
};

}  // namespace

// The countdown is added before the departure, so that a stay that runs out is acted on in the
// same frame.
DragonSystems::DragonSystems(GameContext& game, const GameConfig& config) {
    Add<DragonRequestSystem>(game, config);
    Add<DragonTimerStartReactSystem>(game, config);
    Add<DragonTimerDecrease>(game);
    Add<DragonGoBackToHisLair>(game);
    Add<DragonLostWithItsStageSystem>(game);
}
