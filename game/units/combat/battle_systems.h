#pragma once

#include "game/core/prelude.h"
#include "game/units/unit_queries.h"

/// Keeps the numbers of living bots and enemies on the current game.
class AliveUnitsCounterSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit AliveUnitsCounterSystem(GameContext& game)
        : BatchReactiveSystem(game, AddedOrRemoved(GameMatcher::Alive())),
          _game(game),
          _bots(game.GetGroup(Units::LivingBots())),
          _enemies(game.GetGroup(Units::LivingEnemies())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isUnit() || !entity.isEnabled(); }

    void ReactToAll(EntityBatch<GameEntity> units) override {
        bool botChanged = false;
        bool enemyChanged = false;
        for (const GameEntity& unit : units) {
            botChanged |= unit.isBot();
            enemyChanged |= unit.isEnemy();
        }

        GameEntity& current = *_game.currentGameEntity();
        const int botsBefore = current.hasAliveBotsCount() ? current.aliveBotsCount().value : 0;
        // Survivors that went with their stage no longer say what they were, but they leave the count wrong.
        if (botChanged || botsBefore != _bots.count()) {
            if (botsBefore == 0 && !_bots.empty()) _game.CreateEntity().isFirstBotCreated(true);
            current.ReplaceAliveBotsCount(_bots.count());
        }

        const int enemiesBefore = current.hasAliveEnemiesCount() ? current.aliveEnemiesCount().value : 0;
        if (enemyChanged) {
            if (enemiesBefore == 0 && !_enemies.empty()) _game.CreateEntity().isFirstEnemyCreated(true);
            current.ReplaceAliveEnemiesCount(_enemies.count());
        }
    }

    GameContext& _game;
    GameGroup& _bots;
    GameGroup& _enemies;
};

/// The battle is lost when the last bot falls. An army that vanishes with its stage has lost nothing, and a battle end
/// at that moment would have the next stage's enemies, still only requests, saved as dead.
class AliveBotsObserverSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit AliveBotsObserverSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::AliveBotsCount())),
          _game(game),
          _justFallen(game.GetGroup(GameMatcher::AllOf(GameMatcher::Bot(), GameMatcher::Death()))) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.hasAliveBotsCount() && entity.aliveBotsCount().value == 0 && !_justFallen.empty();
    }
    void ReactToAll(EntityBatch<GameEntity>) override { _game.CreateEntity().isBattleEnd(true); }

    GameContext& _game;
    GameGroup& _justFallen;
};

/// Creates one entity with the flag that `Raise` writes when the last enemy has fallen.
template <void (GameEntity::*Raise)(bool)>
class LastEnemyObserver final : public BatchReactiveSystem<GameEntity> {
public:
    explicit LastEnemyObserver(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::AliveEnemiesCount())), _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override { return Units::NoEnemyIsLeft(entity); }
    void ReactToAll(EntityBatch<GameEntity>) override { (_game.CreateEntity().*Raise)(true); }

    GameContext& _game;
};

using AliveEnemyObserverSystem = LastEnemyObserver<&GameEntity::isBattleEnd>;
using AliveEnemiesObserverSystem = LastEnemyObserver<&GameEntity::isLevelEnd>;

/// Everything that is told whether a battle is on.
class CombatModeSwitch {
public:
    CombatModeSwitch(GameContext& game, UiContext& ui)
        : _game(game),
          _fighters(game.GetGroup(Units::LivingFighters())),
          _attackPads(ui.GetGroup(UiMatcher::UIAttackPad())) {}

    void Set(bool on) {
        _game.currentGameEntity()->isCombatMode(on);
        for (GameEntity& fighter : _fighters) fighter.isCombatMode(on);
        for (UiEntity& pad : _attackPads) {
            if (on) pad.isUIAttackPadHide(true);
            pad.isCombatMode(on);
        }
    }

private:
    GameContext& _game;
    GameGroup& _fighters;
    Group<UiEntity>& _attackPads;
};

class BattleStartSystem final : public BatchReactiveSystem<GameEntity> {
public:
    BattleStartSystem(GameContext& game, UiContext& ui)
        : BatchReactiveSystem(game, Added(GameMatcher::BattleStart())), _combatMode(game, ui) {}

private:
    void ReactToAll(EntityBatch<GameEntity>) override { _combatMode.Set(true); }

    CombatModeSwitch _combatMode;
};

class BattleEndSystem final : public ReactiveSystem<GameEntity> {
public:
    BattleEndSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, Added(GameMatcher::AnyOf(GameMatcher::BattleEnd(), GameMatcher::LevelEnd(),
                                                        GameMatcher::NextStage()))),
          _game(game),
          _combatMode(game, ui) {}

private:
    void React(GameEntity& cause) override {
        _combatMode.Set(false);
        // A level end comes with a battle end, which has already asked.
        if (!cause.isLevelEnd()) _game.CreateEntity().requestStartClearAllWaitPoint(true);
    }

    GameContext& _game;
    CombatModeSwitch _combatMode;
};
