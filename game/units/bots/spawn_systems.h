#pragma once

#include "game/buildings/wait_areas/wait_points.h"
#include "game/core/configs/game_config.h"
#include "game/core/prelude.h"
#include "game/units/unit_queries.h"

// How the buildings that train allies reserve a wait point for each of them, and how the points are freed again.

/// A new hero level may have opened more points.
class StartCheckBotWaitPointAfterLevelUp final : public BatchReactiveSystem<GameEntity> {
public:
    explicit StartCheckBotWaitPointAfterLevelUp(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::UserDataPlayerLevel())), _game(game) {}

private:
    void ReactToAll(EntityBatch<GameEntity>) override {
        _game.CreateEntity().requestStartCheckBotWaitPointLevelUp(true);
    }

    GameContext& _game;
};

inline Matcher<GameEntity> WaitPoints() {
    return GameMatcher::AllOf(GameMatcher::BotWaitPoint(), GameMatcher::BotWaitPointPositionEmpty());
}

inline bool IsGolemPoint(const GameEntity& point) {
    return point.hasBotWaitPointUnitType() && point.botWaitPointUnitType().value == UnitType::Golem;
}

class ClearAllWaitPointReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit ClearAllWaitPointReactiveSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::StartClearAllWaitPoint())),
          _points(game.GetGroup(WaitPoints())) {}

private:
    void ReactToAll(EntityBatch<GameEntity>) override {
        for (GameEntity& point : _points) {
            if (!point.botWaitPointPositionEmpty().value) point.ReplaceBotWaitPointPositionEmpty(true);
        }
    }

    GameGroup& _points;
};

/// Once the golem points are free, every golem building may make a golem again, whichever point it held.
class GolemWaitPointClearReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit GolemWaitPointClearReactiveSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::BotWaitPointPositionEmpty())),
          _buildings(game.GetGroup(GameMatcher::GolemSpawned())),
          _points(game.GetGroup(WaitPoints())) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return IsGolemPoint(entity) && entity.botWaitPointPositionEmpty().value;
    }

    void ReactToAll(EntityBatch<GameEntity>) override {
        for (GameEntity& building : _buildings) {
            if (!HoldsPoint(building)) building.ReplaceGolemSpawned(false);
        }
    }

    /// Points also turn free by being made, at start-up, when a building restored from the save may just have taken
    /// one.
    bool HoldsPoint(const GameEntity& building) const {
        if (!building.hasBotSpawnPointTargetPointForBotIndex()) return false;
        return _points.Find([&](const GameEntity& point) {
            return IsGolemPoint(point) && !point.botWaitPointPositionEmpty().value &&
                   point.botWaitPointIndexPoint().value == building.botSpawnPointTargetPointForBotIndex().value;
        });
    }

    GameGroup& _buildings;
    GameGroup& _points;
};

/// Whenever a point may be had, tells the working buildings that are idle to look for one. None looks during a battle.
class StartTimerForSpawnBotReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit StartTimerForSpawnBotReactiveSystem(GameContext& game)
        : BatchReactiveSystem(
              game, Added(GameMatcher::AnyOf(GameMatcher::BotSpawnPointSpawnBot(), GameMatcher::BattleEnd(),
                                             GameMatcher::StartCheckBotWaitPointLevelUp(), GameMatcher::NextStage()))),
          _game(game),
          _buildings(game.GetGroup(
              GameMatcher::AllOf(GameMatcher::BuildPurchased(), GameMatcher::Active(), GameMatcher::BuildHide())
                  .AnyOf(GameMatcher::BotSpawnPoint(), GameMatcher::GolemSpawnBuilding()))) {}

private:
    bool Filter(const GameEntity&) const override { return !_game.currentGameEntity()->isCombatMode(); }

    void ReactToAll(EntityBatch<GameEntity>) override {
        for (GameEntity& building : _buildings) {
            const bool works =
                building.buildPurchased().value && building.active().value && !building.buildHide().value;
            if (works && !building.hasBotSpawnPointSpawnTimer()) building.isCheckEmptyBotWaitPoint(true);
        }
    }

    GameContext& _game;
    GameGroup& _buildings;
};

/// Reserves the first free point of the building's kind and starts the training.
class CheckEmptyBotWaitPointReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CheckEmptyBotWaitPointReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::CheckEmptyBotWaitPoint())), _game(game) {}

private:
    void React(GameEntity& building) override { ReserveWaitPoint(_game, building, 0); }

    GameContext& _game;
};

/// Counts the training up, during a battle too, and gives it up when there is no one left to fight.
class BotSpawnTimerExecuteSystem final : public ExecuteSystem {
public:
    BotSpawnTimerExecuteSystem(GameContext& game, const GameConfig& config)
        : _game(game), _config(config), _training(game.GetGroup(GameMatcher::BotSpawnPointSpawnTimer())) {}

    void Execute() override {
        const GameEntity& current = *_game.currentGameEntity();
        if (!current.isGameStarted() || current.isNextStageState()) return;

        for (GameEntity& building : _training) {
            if (Units::NoEnemyIsLeft(current)) {
                building.ReplaceBotSpawnPointSpawnTimer(0.0f);
                building.RemoveBotSpawnPointSpawnTimer();
            } else {
                Train(building);
            }
        }
    }

private:
    void Train(GameEntity& building) const {
        const float trained = building.botSpawnPointSpawnTimer().value + Time::DeltaTime();
        building.ReplaceBotSpawnPointSpawnTimer(trained);
        if (trained < building.botSpawnPointSpawnTime().value) return;

        building.isBotSpawnPointSpawnBot(true);
        building.RemoveBotSpawnPointSpawnTimer();
        if (_config.spawnSecondBot && building.hasForVideoCreateSecondBot()) {
            building.ReplaceForVideoCreateSecondBot(!building.forVideoCreateSecondBot().value);
        }
    }

    GameContext& _game;
    const GameConfig& _config;
    GameGroup& _training;
};
