/*
 * Turns an instantiated stage into game entities. GameLevelView::Init marks the root, binds the
 * flag, then walks the enemy areas and the cages in list order. Villagers get their entities at
 * once, while enemies are only requested here, each request carrying the unit and its data.
 * EnemyCount and VillagerCount need no entities, so GameLevelsConfigData can call them on a stage
 * that has not been put up.
 */
#include "game/flow/levels/game_level_view.h"

#include "game/core/detection_area.h"
#include "game/core/queries.h"
#include "game/mechanics/winner_flag/winner_flag_view.h"
#include "game/units/views/enemy_unit_area.h"
#include "game/units/views/unit.h"
#include "game/units/villagers/locked_villager_view.h"

namespace {

// The unit already stands in the stage and is handed over with the request. The index is its place
// within the squad, not within the stage.
void RequestEnemy(GameContext& game, Unit& unit, int squadIndex, int index) {
    GameEntity& request = game.CreateEntity();
    request.isRequestCreateGameElement(true);
    request.isUnit(true);
    request.isEnemy(true);
    request.AddIndex(index);
    request.AddInstantiatedPrefab(unit);
    request.AddSquadIndex(squadIndex);
    request.AddWeaponLevel(unit.WeaponLevel());
    request.AddArmorLevel(unit.ArmorLevel());
}

void CreateVillager(GameContext& game, LockedVillagerView& cage, int index) {
    constexpr float kSecondsBeforeSmoke = 1.0f;
    constexpr float kSecondsInSmoke = 0.5f;

    GameEntity& villager = game.CreateEntity();
    cage.Init(villager);
    villager.isUnit(true);
    villager.isVillager(true);
    villager.isLockedVillager(true);
    villager.AddPosition(cage.Object().Position());
    villager.AddIndex(index);
    villager.AddBounds(cage.PlayerDetectionArea->Bounds());
    villager.AddLockedVillagerView(cage);
    villager.AddDelayBeforeNinjaEscape(kSecondsInSmoke);
    // Clips of 2 seconds give a delay of 3.
    villager.AddDelayForAnimationPlay(cage.ClipsLength() + kSecondsBeforeSmoke);
    villager.AddPlayerInEmotionDistance(false);
    villager.AddEmotionDistance(cage.EmotionDistance);

    villager.AddPositionListener(&cage);
    villager.AddFreeVillagerListener(&cage);
    villager.AddLockedVillagerListener(&cage);
    villager.AddAllEnemyAroundIsDownListener(&cage);
    villager.AddChestAppearedAfterSmokeListener(&cage);
    villager.AddPlayerInEmotionDistanceListener(&cage);
    villager.AddVillagerUIPointPositionListener(&cage);
    // Set last, when the villager's data and listeners are all in place.
    villager.isVillagerInitEnded(true);
}

}  // namespace

const RegisterBehaviour<GameLevelView> kGameLevelView("GameLevelView");

void LevelSchema::Init(GameEntity& entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity.isLevel(true);
    Object().MoveToFirstSibling();
}

void GameLevelView::Describe(Fields& fields) {
    LevelSchema::Describe(fields);
    fields.Add("winnerFlagView", winnerFlagView).Required();
    fields.Add("enemyUnitAreas", enemyUnitAreas);
    fields.Add("villagerViews", villagerViews);
}

void GameLevelView::Init(GameEntity& entity) {
    LevelSchema::Init(entity);
    // Taken from the list, so it does not depend on the villagers' entities, which are created
    // further down.
    entity.AddVillagerCounter(VillagerCount());
    GameContext& game = SharedGame();
    BindToNewEntity(*winnerFlagView);
    CreateSquads(game);
    CreateVillagersEntities(game);
}

// Unit indices start again at 0 in each squad while the total runs on: squads of 3 and 2 units get
// 0 to 2 and 0 to 1, and the counter becomes 5. An area that is not ready gets no entity and
// requests no enemies.
void GameLevelView::CreateSquads(GameContext& game) const {
    int squadIndex = 0;
    int total = 0;
    for (const Ref<EnemyUnitArea>& area : enemyUnitAreas) {
        if (!area->IsReadyForGame()) continue;
        GameEntity& squad = game.CreateEntity();
        area->Init(squad);
        squad.isEnemyUnitArea(true);
        squad.isSquadAlive(true);
        squad.AddSquadIndex(squadIndex);
        int index = 0;
        for (const Ref<Unit>& unit : area->Units()) RequestEnemy(game, *unit, squadIndex, index++);
        total += index;
        ++squadIndex;
    }
    game.ReplaceEnemySpawnCounter(total);  // a stage without enemies leaves its counter behind
}

void GameLevelView::CreateVillagersEntities(GameContext& game) const {
    int index = 0;
    for (const Ref<LockedVillagerView>& cage : villagerViews) CreateVillager(game, *cage, index++);
}

// Counts the direct children of each area's object, whatever they are, so it works on a template
// whose areas were never initialised.
int GameLevelView::EnemyCount() const {
    int count = 0;
    for (const Ref<EnemyUnitArea>& area : enemyUnitAreas) count += area->Object().ChildCount();
    return count;
}

int GameLevelView::VillagerCount() const {
    return static_cast<int>(villagerViews.size());
}
