#pragma once

#include "engine/scene/scene_object.h"
#include "game/core/entities.h"

/// The sets of units that several rules walk, and the way from a unit's `HashCode` back to the unit.
namespace Units {

inline Matcher<GameEntity> Living() {
    return GameMatcher::AllOf(GameMatcher::Unit(), GameMatcher::Alive());
}

inline Matcher<GameEntity> LivingBots() {
    return Living().AllOf(GameMatcher::Bot());
}

inline Matcher<GameEntity> LivingEnemies() {
    return Living().AllOf(GameMatcher::Enemy());
}

/// Both armies, without the hero.
inline Matcher<GameEntity> LivingTroops() {
    return Living().AnyOf(GameMatcher::Bot(), GameMatcher::Enemy());
}

/// Both armies and the hero.
inline Matcher<GameEntity> LivingFighters() {
    return Living().AnyOf(GameMatcher::Bot(), GameMatcher::Enemy(), GameMatcher::Player());
}

inline Matcher<GameEntity> Squads() {
    return GameMatcher::AllOf(GameMatcher::EnemyUnitArea(), GameMatcher::SquadIndex());
}

inline bool IsLivingBot(const GameEntity& entity) {
    return entity.isUnit() && entity.isBot() && entity.isAlive();
}

inline bool IsLivingEnemy(const GameEntity& entity) {
    return entity.isUnit() && entity.isEnemy() && entity.isAlive();
}

inline bool IsOnHerosSide(const GameEntity& entity) {
    return entity.isBot() || entity.isPlayer();
}

// These three read the counts on the current game, and are false until the first of that side has been counted.

inline bool HasArmy(const GameEntity& currentGame) {
    return currentGame.hasAliveBotsCount() && currentGame.aliveBotsCount().value > 0;
}

inline bool HasEnemies(const GameEntity& currentGame) {
    return currentGame.hasAliveEnemiesCount() && currentGame.aliveEnemiesCount().value > 0;
}

inline bool NoEnemyIsLeft(const GameEntity& currentGame) {
    return currentGame.hasAliveEnemiesCount() && currentGame.aliveEnemiesCount().value == 0;
}

/// The member of `group` that has this `HashCode`, or null.
inline GameEntity* FindIn(GameContext& game, const GameGroup& group, int hashCode) {
    GameEntity* entity = game.GetEntityWithHashCode(hashCode);
    return entity && group.Contains(*entity) ? entity : nullptr;
}

}  // namespace Units
