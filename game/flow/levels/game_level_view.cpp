#include "game/flow/levels/game_level_view.h"

#include "game/units/views/enemy_unit_area.h"
#include "game/units/views/unit.h"

namespace {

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

}  // namespace

const RegisterBehaviour<GameLevelView> kGameLevelView("GameLevelView");

void LevelSchema::Init(GameEntity& entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity.isLevel(true);
    Object().MoveToFirstSibling();
}

void GameLevelView::Describe(Fields& fields) {
    LevelSchema::Describe(fields);
    fields.Add("enemyUnitAreas", enemyUnitAreas);
}

void GameLevelView::Init(GameEntity& entity) {
    LevelSchema::Init(entity);
    entity.AddVillagerCounter(VillagerCount());
    GameContext& game = Contexts::sharedInstance().game;
    CreateSquads(game);
}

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

int GameLevelView::EnemyCount() const {
    int count = 0;
    for (const Ref<EnemyUnitArea>& area : enemyUnitAreas) count += area->Object().ChildCount();
    return count;
}

int GameLevelView::VillagerCount() const {
    return 0;
}
