#include "game/mechanics/warden/warden_systems.h"

#include "game/mechanics/warden/warden_health.h"
#include "game/player/control.h"
#include "game/player/hero/hero_damage.h"
#include "game/units/unit_queries.h"

namespace {

/// Takes the joystick away while the hero changes his form.
void HoldHero(GameContext& game, float seconds, Tween::Callback done) {
    Tweens::Timer(seconds)
        .OnStart([&game] { Control::LockJoystick(game); })
        .OnComplete([&game, done = std::move(done)] {
            Control::ReleaseJoystick(game);
            done();
        });
}

void CopyStats(const GameEntity& from, GameEntity& to) {
    to.ReplaceAttackDuration(from.attackDuration().value);
    to.ReplaceAttackRange(from.attackRange().value);
    to.ReplaceAttackRecharge(from.attackRecharge().value);
    to.ReplaceDamage(from.damage().value);
    to.ReplaceMovementSpeed(from.movementSpeed().value);
}

/// Puts the hero's own values aside and gives him the warden's.
class WardenStartTransformationReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    WardenStartTransformationReactiveSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game, Added(GameMatcher::StartTransformToWarden())), _game(game), _config(config) {}

private:
    static constexpr float kPauseAfterSpawn = 0.5f;

    /// If the last enemy fell as he came out, the change back has begun and would never undo this.
    bool Filter(const GameEntity& hero) const override { return !hero.isStartTransformToPlayer(); }

    void React(GameEntity& hero) override {
        HoldHero(_game, hero.spawnAnimationTime().value + kPauseAfterSpawn,
                 [hero = EntityRef<GameEntity>(hero)] { hero->isStartTransformToWarden(false); });

        GameEntity& record = _game.CreateEntity();
        record.isPlayerStats(true);
        CopyStats(hero, record);

        hero.ReplaceAttackDuration(_config.wardenAttackDuration);
        hero.ReplaceAttackRange(_config.wardenAttackRange);
        hero.ReplaceAttackRecharge(_config.wardenAttackRecharge);
        hero.ReplaceDamage(_config.wardenDamage);
        hero.ReplaceWardenHealh(FullWardenHealth(hero, *_game.userDataEntity()));
        hero.ReplaceMovementSpeed(_config.wardenMovmentSpeed);
    }

    GameContext& _game;
    const GameConfig& _config;
};

class AllEnemyDeathReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit AllEnemyDeathReactiveSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::AliveEnemiesCount())),
          _heroes(game.GetGroup(GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::WardenActive()))) {}

private:
    bool Filter(const GameEntity& entity) const override { return Units::NoEnemyIsLeft(entity); }

    void ReactToAll(EntityBatch<GameEntity> /*counts*/) override {
        for (GameEntity& hero : _heroes) {
            if (hero.wardenActive().value) hero.isStartTransformToPlayer(true);
        }
    }

    GameGroup& _heroes;
};

class WardenDeathReactiveSystems final : public ReactiveSystem<GameEntity> {
public:
    explicit WardenDeathReactiveSystems(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::WardenHealh())) {}

private:
    /// A blow in the form's very last frame is heard only after it.
    bool Filter(const GameEntity& hero) const override {
        return hero.wardenActive().value && hero.wardenHealh().value < 1;
    }

    void React(GameEntity& hero) override {
        hero.isStartTransformToPlayer(true);
        hero.isWardenDeath(true);
    }
};

/// Gives the hero his own values back at once, and his own shape when the warden has gone.
class StartTransfromationToPlayerReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    StartTransfromationToPlayerReactiveSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game, Added(GameMatcher::StartTransformToPlayer())),
          _game(game),
          _config(config),
          _records(game.GetGroup(GameMatcher::PlayerStats())) {}

private:
    void React(GameEntity& hero) override {
        HoldHero(_game, hero.deSpawnAnimationTime().value, [hero = EntityRef<GameEntity>(hero)] {
            hero->ReplaceWardenActive(false);
            hero->isWardenDeath(false);
            hero->isStartTransformToPlayer(false);
        });

        // Of his own values only the damage ever changes, so the oldest record serves; the damage is worked out anew.
        if (const GameEntity* record = _records.First()) CopyStats(*record, hero);
        RefreshHeroDamage(hero, _config);
    }

    GameContext& _game;
    const GameConfig& _config;
    GameGroup& _records;
};

}  // namespace

WardenSystems::WardenSystems(Contexts& contexts) {
    const auto& config = ConfigsCatalogsManager::GetConfig<GameConfig>();

    Add<WardenStartTransformationReactiveSystem>(contexts.game, config);
    Add<AllEnemyDeathReactiveSystem>(contexts.game);
    Add<WardenDeathReactiveSystems>(contexts.game);
    Add<StartTransfromationToPlayerReactiveSystem>(contexts.game, config);
}
