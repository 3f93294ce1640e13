#pragma once

#include "game/core/prelude.h"

class EnemyUnitArea;

/// The root of a stage, as far as loading is concerned.
class LevelSchema : public MonoBehAdvGameLevelCleanup {
public:
    void Init(GameEntity& entity) override;

    const std::string& Name() const { return Object().Name(); }
};

/// The root of a stage: it creates the entities of the flag, the squads and the villagers.
class GameLevelView final : public LevelSchema {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

    int EnemyCount() const;
    int VillagerCount() const;

private:
    void CreateSquads(GameContext& game) const;

    /// Saves name a squad by its place in this list.
    std::vector<Ref<EnemyUnitArea>> enemyUnitAreas;
};
