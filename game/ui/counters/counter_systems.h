#pragma once

#include "game/core/prelude.h"

class GameLevelsConfigData;

namespace UI {

/// Keeps the gold and silver counters current, and on the screen during play.
class UIPlayerMoneySystems final : public Systems {
public:
    UIPlayerMoneySystems(GameContext& game, StateContext& state, UiContext& ui);
};

/// Something that moves the level's progress bar.
class LevelProgressSystem : public BatchReactiveSystem<GameEntity> {
protected:
    LevelProgressSystem(GameContext& game, UiContext& ui, const Matcher<GameEntity>& trigger);

    int Stage() const;
    int StageCount() const;
    /// From 0 to 1. Each stage is an equal share, which its fallen enemies fill.
    float Progress() const;
    const UiGroup& Bars() const { return _bars; }

private:
    GameContext& _game;
    const GameLevelsConfigData& _table;
    GameGroup& _enemies;
    GameGroup& _fallenEnemies;
    UiGroup& _bars;
};

class UILevelProgressOnEnemyDeathReactSystem final : public LevelProgressSystem {
public:
    UILevelProgressOnEnemyDeathReactSystem(GameContext& game, UiContext& ui)
        : LevelProgressSystem(game, ui, GameMatcher::Death()) {}

private:
    bool Filter(const GameEntity& unit) const override { return unit.isEnemy(); }
    void ReactToAll(EntityBatch<GameEntity> enemies) override;
};

/// Lays out the level's flags when play starts.
class UILevelProgressOnLoadAndStageChangingReactSystem final : public LevelProgressSystem {
public:
    UILevelProgressOnLoadAndStageChangingReactSystem(GameContext& game, UiContext& ui)
        : LevelProgressSystem(game, ui, GameMatcher::GameStarted()) {}

private:
    void ReactToAll(EntityBatch<GameEntity> games) override;
};

/// Tells the villager counter how many are still caged.
class UIPlayerVillagerExecuteSystem final : public ExecuteSystem {
public:
    UIPlayerVillagerExecuteSystem(GameContext& game, UiContext& ui);
    void Execute() override;

private:
    GameContext& _game;
    GameGroup& _flags;
    UiGroup& _counters;
};

/// The bomb counter, which stands in for the villager counter during a flight.
class UIPlayerElytraSystems final : public Systems {
public:
    UIPlayerElytraSystems(GameContext& game, UiContext& ui);
};

}  // namespace UI
