/*
 * Carries camera settings from entities to engine objects. The listener methods write straight
 * into the virtual camera that Init looked up, so Init has to run before any of them. The rig puts
 * its rendering camera into a shared service record on waking, and MainCamera reads it back from
 * there without needing the rig itself.
 */
#include "game/player/camera/game_camera_view.h"

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"

namespace GameCamera {
namespace {

const RegisterBehaviour<VirtualCameraView> kVirtualCameraView("VirtualCameraView");
const RegisterBehaviour<GameCameraView> kGameCameraView("GameCameraView");

struct RigCamera {
    Ref<Camera> camera;
};

}  // namespace

void VirtualCameraView::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    _virtualCamera = Object().Get<VirtualCamera>();
}

void VirtualCameraView::OnVirtualCameraPriority(GameEntity& /*entity*/, int value) {
    _virtualCamera->priority = value;
}

void VirtualCameraView::OnVirtualCameraFollowTarget(GameEntity& /*entity*/, Ref<SceneObject> value) {
    _virtualCamera->follow = value;
}

void VirtualCameraView::OnVirtualCameraLookAtTarget(GameEntity& /*entity*/, Ref<SceneObject> value) {
    _virtualCamera->lookAt = value;
}

Ref<Camera> GameCameraView::MainCamera() {
    return Service<RigCamera>().camera;
}

void GameCameraView::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("gameRendererCamera", gameRendererCamera).Required();
    fields.Add("virtualCameras", virtualCameras);
}

void GameCameraView::Awake() {
    // A rig that wakes later replaces the camera an earlier one stored.
    Service<RigCamera>().camera = gameRendererCamera;
}

}  // namespace GameCamera
