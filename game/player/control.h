#pragma once

#include "game/core/prelude.h"
#include "game/player/camera/camera_index.h"

/// How any feature borrows the camera and the joystick from the player, and gives them back.
namespace Control {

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

/// Until play first starts, a joystick is neither locked nor able to steer.
inline bool IsLocked(const GameEntity& joystick) {
    return joystick.hasJoystickActive() && !joystick.joystickActive().value;
}

inline void SetJoystickActive(GameContext& game, bool isActive) {
    for (GameEntity& joystick : game.GetGroup(GameMatcher::Joystick())) joystick.ReplaceJoystickActive(isActive);
}

inline void LockJoystick(GameContext& game) {
    SetJoystickActive(game, false);
}

/// Between two stages the joystick stays locked: the return to the base releases it when the next stage stands.
inline void ReleaseJoystick(GameContext& game) {
    if (!game.currentGameEntity()->isNextStageState()) SetJoystickActive(game, true);
}

}  // namespace Control
