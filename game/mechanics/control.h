#pragma once

#include "game/core/prelude.h"
#include "game/player/camera/camera_index.h"
#include "game/units/unit_queries.h"

/// How the mechanics borrow the camera and the joystick, and what each asks before it does.
namespace Mechanics {

inline bool IsAnyEnemyAlive(GameContext& game) {
    return !game.GetGroup(Units::LivingEnemies()).empty();
}

inline bool IsFlightRunning(GameContext& game) {
    const GameEntity* flyer = game.elytraPlayerEntity();
    return flyer && flyer->elytraActive().value;
}

inline bool IsLaunchRunning(GameContext& game) {
    return !game.GetGroup(GameMatcher::LauncherActive()).empty();
}

inline bool IsAirStrikeRunning(GameContext& game) {
    return IsFlightRunning(game) || IsLaunchRunning(game);
}

/// A flight or a launch needs someone to aim at, and the camera to itself.
inline bool CanStartAirStrike(GameContext& game) {
    return IsAnyEnemyAlive(game) && !IsAirStrikeRunning(game);
}

inline void RequestCamera(GameContext& game, int index) {
    game.CreateEntity().AddRequestSetVirtualCameraLive(index);
}

/// Has that camera follow and watch `target`; without one it stays where it is.
inline void AimCamera(GameContext& game, int index, Ref<SceneObject> target) {
    for (GameEntity& camera : game.GetGroup(GameMatcher::VirtualCameraIndex())) {
        if (camera.virtualCameraIndex().value != index) continue;
        camera.ReplaceVirtualCameraFollowTarget(target);
        camera.ReplaceVirtualCameraLookAtTarget(target);
    }
}

inline void LockJoystick(GameContext& game) {
    for (GameEntity& joystick : game.GetGroup(GameMatcher::Joystick())) joystick.ReplaceJoystickActive(false);
}

/// Between two stages the joystick stays locked: the return to the base releases it when the next stage stands.
inline void ReleaseJoystick(GameContext& game) {
    if (game.currentGameEntity()->isNextStageState()) return;
    for (GameEntity& joystick : game.GetGroup(GameMatcher::Joystick())) joystick.ReplaceJoystickActive(true);
}

}  // namespace Mechanics
