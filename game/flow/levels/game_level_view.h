#pragma once

#include "game/core/prelude.h"

class EnemyUnitArea;
class LockedVillagerView;
class WinnerFlagView;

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
    void CreateVillagersEntities(GameContext& game) const;

    Ref<WinnerFlagView> winnerFlagView;
    /// Saves name a squad or a villager by its place in these lists.
    std::vector<Ref<EnemyUnitArea>> enemyUnitAreas;
    std::vector<Ref<LockedVillagerView>> villagerViews;
};
