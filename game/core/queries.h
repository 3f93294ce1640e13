#pragma once

// What the rules and views of every feature ask of the game.

#include "game/core/prelude.h"

/// For views. A system is handed its contexts.
inline GameContext& SharedGame() {
    return Contexts::sharedInstance().game;
}

/// Whether play is on, rather than the menu, a loading or a victory screen.
inline bool IsPlaying(const GameContext& game) {
    const GameEntity* current = game.currentGameEntity();
    return current && current->isGameStarted();
}

inline SceneObject& ObjectOf(const GameEntity& entity) {
    return *entity.transform().value;
}

/// Where the entity's scene object stands. A `Position` component only says where it was put.
inline Vector3 PositionOf(const GameEntity& entity) {
    return ObjectOf(entity).Position();
}

inline GameEntity& BindToNewEntity(MonoBehAdvGame& view) {
    GameEntity& entity = SharedGame().CreateEntity();
    view.Init(entity);
    return entity;
}

/// The entry of a table by level, which must not be empty. A level outside it means its nearest end.
inline int AtLevel(const std::vector<int>& table, int level) {
    return table[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1))];
}
