/*
 * Pairs a building with a waiting place by writing to both entities, in such an order that a
 * failed search changes neither.
 */
#include "game/buildings/wait_areas/wait_points.h"

void ReserveWaitPoint(GameContext& game, GameEntity& building, float trainedSeconds) {
    const bool forGolem = building.isGolemSpawnBuilding();
    if (forGolem && building.golemSpawned().value) return;

    const UnitType type = forGolem ? UnitType::Golem : UnitType::warrior;
    GameEntity* point = game.GetGroup(GameMatcher::BotWaitPoint()).Find([type](const GameEntity& candidate) {
        return candidate.botWaitPointPositionEmpty().value && !candidate.botWaitPointHide().value &&
               candidate.botWaitPointUnitType().value == type;
    });
    if (!point) return;

    // Set only after a point was found, so a golem building that finds none can try again later.
    if (forGolem) building.ReplaceGolemSpawned(true);
    building.ReplaceBotSpawnPointTargetPointForBot(point->botWaitPointGameObject().value);
    building.ReplaceBotSpawnPointTargetPointForBotIndex(point->botWaitPointIndexPoint().value);
    building.ReplaceBotSpawnPointSpawnTimer(trainedSeconds);
    // Taken from here on, so the next search passes this point over.
    point->ReplaceBotWaitPointPositionEmpty(false);
}
