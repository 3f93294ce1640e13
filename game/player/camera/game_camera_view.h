#pragma once

#include "game/core/prelude.h"

namespace Engine {
class VirtualCamera;
}

namespace GameCamera {

/// Hands an entity's priority and targets to the virtual camera on the same object.
class VirtualCameraView final : public MonoBehAdvGame,
                                public IVirtualCameraPriorityListener,
                                public IVirtualCameraFollowTargetListener,
                                public IVirtualCameraLookAtTargetListener {
public:
    void Init(GameEntity& entity) override;

    void OnVirtualCameraPriority(GameEntity& entity, int value) override;
    void OnVirtualCameraFollowTarget(GameEntity& entity, Ref<SceneObject> value) override;
    void OnVirtualCameraLookAtTarget(GameEntity& entity, Ref<SceneObject> value) override;

private:
    Ref<VirtualCamera> _virtualCamera;
};

/// The camera rig: the camera that draws, and the virtual cameras in the order of `CameraIndex`.
class GameCameraView final : public MonoBehAdvGame {
public:
    /// The rendering camera; empty until the rig has woken.
    static Ref<Camera> MainCamera();

    void Describe(Fields& fields) override;
    void Awake() override;

    const std::vector<Ref<VirtualCameraView>>& VirtualCameras() const { return virtualCameras; }

private:
    Ref<Camera> gameRendererCamera;
    std::vector<Ref<VirtualCameraView>> virtualCameras;
};

}  // namespace GameCamera
