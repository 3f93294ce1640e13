#include "game/flow/levels/game_level_view.h"

const RegisterBehaviour<GameLevelView> kGameLevelView("GameLevelView");

void LevelSchema::Init(GameEntity& entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity.isLevel(true);
    Object().MoveToFirstSibling();
}

void GameLevelView::Describe(Fields& fields) {
    LevelSchema::Describe(fields);
}

void GameLevelView::Init(GameEntity& entity) {
    LevelSchema::Init(entity);
    entity.AddVillagerCounter(VillagerCount());
}

int GameLevelView::EnemyCount() const {
    return 0;
}

int GameLevelView::VillagerCount() const {
    return 0;
}
