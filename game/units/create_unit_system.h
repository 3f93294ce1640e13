#pragma once

#include "game/core/prelude.h"
#include "game/units/unit_factory.h"

/// Turns requests into units that last as long as the stage. Units restored from a save have a system of their own.
class CreateUnitReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CreateUnitReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::RequestCreateGameElement())), _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return IsCompleteUnitRequest(entity) && !entity.isSavedUnit();
    }

    void React(GameEntity& request) override {
        if (GameEntity* unit = CreateUnit(_game, request)) {
            if (unit->isEnemy()) CountSpawnedEnemy();
            unit->isGameLevelCleanup(true);
        }
        request.Destroy();
    }

    /// Only the enemies of a stage that is loading are counted.
    void CountSpawnedEnemy() {
        GameEntity* counter = _game.enemySpawnCounterEntity();
        if (!counter) return;
        counter->ReplaceEnemySpawnCounter(counter->enemySpawnCounter().value - 1);
        if (counter->enemySpawnCounter().value <= 0) counter->Destroy();
    }

    GameContext& _game;
};
