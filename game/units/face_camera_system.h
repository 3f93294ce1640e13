/*
 * Each frame copies the rotation of the game's camera into entity components, through which views
 * such as the spit's turn their models. The things get the camera's own rotation rather than a
 * direction towards its place, so all of them share one rotation wherever they stand. Without a
 * camera entity they keep the rotation they last had.
 */
#pragma once

#include "engine/camera/camera.h"
#include "game/core/prelude.h"

/// Turns the flat things of the battlefield towards the camera: buff badges, the ogres' health bars and the bats' spit.
class BuffImageRotateExecuteSystem final : public ExecuteSystem {
public:
    explicit BuffImageRotateExecuteSystem(GameContext& game)
        : _cameras(game.GetGroup(GameMatcher::GameRendererCamera())),
          _buffed(
              game.GetGroup(GameMatcher::AllOf(GameMatcher::Unit(), GameMatcher::Warrior(), GameMatcher::BuffActive())
                                .NoneOf(GameMatcher::Player()))),
          _endermen(game.GetGroup(GameMatcher::Enderman())),
          _spit(game.GetGroup(GameMatcher::AllOf(GameMatcher::Projectile(), GameMatcher::ProjectileGhastSpit(),
                                                 GameMatcher::ProjectileHandleRatio(),
                                                 GameMatcher::ProjectileDuration()))) {}

    void Execute() override {
        // With more than one camera the last one visited wins, since each pass overwrites the same
        // components.
        for (const GameEntity& camera : _cameras) {
            const Quaternion rotation = camera.gameRendererCamera().value->Object().Rotation();
            for (GameEntity& warrior : _buffed) warrior.ReplaceUIBuffImageRotation(rotation);
            for (GameEntity& enderman : _endermen) enderman.ReplaceUIBuffImageRotation(rotation);
            for (GameEntity& spit : _spit) spit.ReplaceProjectileRotationToCamera(rotation);
        }
    }

private:
    GameGroup& _cameras;
    GameGroup& _buffed;
    GameGroup& _endermen;
    GameGroup& _spit;
};
