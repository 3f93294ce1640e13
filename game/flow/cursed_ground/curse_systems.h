/*
 * Keeps a curse level from 0 to 2 on the ground cubes near enemies. An enemy coming alive raises
 * the level of the cubes around its post and its death lowers it, and once no enemy is left the
 * remaining levels are set to 0. The level lives on each cube's entity, and the cube's
 * GroundCubeView listens to it.
 */
#pragma once

#include "engine/physics/physics.h"
#include "game/flow/cursed_ground/ground_cube_view.h"
#include "game/units/unit_queries.h"

/// An enemy curses the ground around its post while it lives.
class DetectCursedBlocksReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit DetectCursedBlocksReactSystem(GameContext& game)
        : ReactiveSystem(game, AddedOrRemoved(GameMatcher::Alive())),
          _game(game),
          _cubeLayer(LayerMask::Of("GroundCube")) {}

private:
    static constexpr float kCurseRadius = 5.0f;

    bool Filter(const GameEntity& entity) const override { return entity.isEnemy(); }

    // Adds 1 for a living enemy and takes 1 away for a dead one: a cube at 1 goes to 2 with a
    // second enemy and stays at 2 with a third.
    void React(GameEntity& enemy) override {
        int nextPlace = 0;
        for (const BoxCollider* collider :
             Physics::OverlapSphere(enemy.originalPoint().value, kCurseRadius, _cubeLayer)) {
            const auto* view = collider->Object().Find<GroundCubeView>();
            if (!view) {
                if (enemy.isAlive()) CurseFirstTime(collider->Object());
                continue;
            }
            GameEntity& cube = view->gameEntity();
            // Given once and then kept, the index staggers the bobs in GroundCubeView.
            if (!cube.hasIndex()) cube.AddIndex(nextPlace++);
            const int curse = cube.curseCubeLevel().value + (enemy.isAlive() ? 1 : -1);
            cube.ReplaceCurseCubeLevel(std::clamp(curse, 0, GroundCubeView::kMaxCurse));
        }
    }

    // OnCurseCubeLevel picks from the materials that Init collects, so the view must be
    // initialised before a level is reported to it.
    void CurseFirstTime(SceneObject& object) const {
        auto& view = object.Add<GroundCubeView>();
        GameEntity& cube = _game.CreateEntity();
        cube.isGroundCube(true);
        cube.isCursedCube(true);
        cube.AddCurseCubeLevel(1);
        cube.AddCurseCubeLevelListener(view);
        view.Init(cube);
    }

    GameContext& _game;
    LayerMask _cubeLayer;
};

/// With the last enemy, all curses go.
class ClearAllCurseBlocksReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ClearAllCurseBlocksReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::AliveEnemiesCount())),
          _cubes(game.GetGroup(GameMatcher::CursedCube())) {}

private:
    bool Filter(const GameEntity& entity) const override { return Units::NoEnemyIsLeft(entity); }

    void React(GameEntity& /*currentGame*/) override {
        // The CursedCube mark stays on, so the group keeps its members while it is walked.
        for (GameEntity& cube : _cubes) {
            if (cube.curseCubeLevel().value > 0) cube.ReplaceCurseCubeLevel(0);
        }
    }

    GameGroup& _cubes;
};
