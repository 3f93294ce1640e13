/*
 * Creates entities for the camera rig and its virtual cameras and then serves requests about them.
 * The initialize system reads the view found in the scene and numbers the virtual cameras by their
 * place in its list; the other systems find them by that number. Which camera is live is settled
 * by priority: the chosen one gets 1 and the rest 0. Other systems here hand out the renderer's
 * camera, set the hero camera's target, and derive a stick offset and a tilt from the main view.
 */
#include "game/player/camera/game_camera_systems.h"

#include "game/player/camera/game_camera_view.h"
#include "game/player/camera/return_to_base_system.h"
#include "game/player/control.h"

namespace GameCamera {
namespace {

// All three components are required, so an entity joins the group only when its set-up has reached
// the priority, and users of the group can read the index without a check.
Matcher<GameEntity> VirtualCameras() {
    return GameMatcher::AllOf(GameMatcher::VirtualCamera(), GameMatcher::VirtualCameraIndex(),
                              GameMatcher::VirtualCameraPriority());
}

/// Makes "up" on the stick mean "away from the camera" as it stands at the start.
class AddJoystickAngleOffsetRelativeToCameraSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit AddJoystickAngleOffsetRelativeToCameraSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::GameCamera())), _joysticks(game.GetGroup(GameMatcher::Joystick())) {}

private:
    void React(GameEntity& /*rig*/) override {
        const float yaw = GameCameraView::MainCamera()->Object().EulerAngles().y;
        // The angle is taken once, when the rig appears: a camera turned by 45 degrees gives every
        // joystick an offset of 45. A later turn of the camera does not change it, and a joystick
        // must exist by then to receive it.
        for (GameEntity& joystick : _joysticks) joystick.ReplaceJoystickOffsetAngle(yaw);
    }

    GameGroup& _joysticks;
};

class GameCameraInitializeSystem final : public InitializeSystem {
public:
    explicit GameCameraInitializeSystem(GameContext& game) : _game(game) {}

    void Initialize() override {
        const Ref<GameCameraView> view = FindObjectOfType<GameCameraView>();
        // A scene without the view gets no rig and no virtual cameras. The other systems then find
        // their groups empty and do nothing.
        if (!view) return;
        GameEntity& rig = _game.CreateEntity();
        view->Init(rig);
        rig.isGameCamera(true);
        rig.AddGameRendererCamera(GameCameraView::MainCamera());

        // These numbers must agree with the constants in CameraIndex, so moving an entry in the
        // view's list changes which camera a request selects.
        int index = 0;
        for (const Ref<VirtualCameraView>& camera : view->VirtualCameras()) CreateVirtualCamera(*camera, index++);
    }

private:
    void CreateVirtualCamera(VirtualCameraView& view, int index) {
        GameEntity& camera = _game.CreateEntity();
        view.Init(camera);
        camera.isVirtualCamera(true);
        camera.AddVirtualCameraIndex(index);
        // The hero's camera starts with the higher priority, so the view is on him before the
        // first request. The live mark is not set here; it is written when a request is served.
        camera.AddVirtualCameraPriority(index == CameraIndex::kHero ? 1 : 0);
        camera.AddVirtualCameraPriorityListener(&view);
        camera.AddVirtualCameraFollowTargetListener(&view);
        camera.AddVirtualCameraLookAtTargetListener(&view);
    }

    GameContext& _game;
};

/// Points the hero's camera at the first entity that asks for it in a frame.
class VirtualCameraSetTargetReactSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit VirtualCameraSetTargetReactSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::VirtualCameraTarget())),
          _cameras(game.GetGroup(VirtualCameras())) {}

private:
    // A target without a transform gives the camera nothing to follow and is passed over, so it
    // cannot take the place of a later one.
    bool Filter(const GameEntity& entity) const override { return entity.hasTransform(); }

    void ReactToAll(EntityBatch<GameEntity> targets) override {
        // Searched by index because the order of a group need not be that of the view's list.
        GameEntity* camera =
            _cameras.Find([](const GameEntity& e) { return e.virtualCameraIndex().value == CameraIndex::kHero; });
        if (!camera) return;
        // The camera follows and looks at the same transform, so both are replaced together;
        // changing one alone would leave it aimed at the old target.
        camera->ReplaceVirtualCameraFollowTarget(targets.front().transform().value);
        camera->ReplaceVirtualCameraLookAtTarget(targets.front().transform().value);
    }

    GameGroup& _cameras;
};

/// Tilts whatever holds `XAxisRotation` by the whole angle of the camera's rotation, whatever its axis.
class CalculateXAxisAngleFromCameraSystem final : public ExecuteSystem {
public:
    explicit CalculateXAxisAngleFromCameraSystem(GameContext& game)
        : _rigs(game.GetGroup(GameMatcher::GameRendererCamera())),
          _tilted(game.GetGroup(GameMatcher::XAxisRotation())) {}

    void Execute() override {
        // Spares the angle calculation in frames when nothing is tilted.
        if (_tilted.empty()) return;
        for (GameEntity& rig : _rigs) {
            // The angle has no sign and takes in every turn: a pitch of 50 degrees alone gives 50,
            // but with a yaw of 45 as well it gives about 66. A pitch of 20 up or down gives 20
            // either way.
            const float angle = Angle(Quaternion::Identity(), rig.gameRendererCamera().value->Object().Rotation());
            const Quaternion tilt = Quaternion::AngleAxis(angle, Vector3::Right());
            for (GameEntity& entity : _tilted) entity.ReplaceXAxisRotation(tilt);
        }
    }

private:
    GameGroup& _rigs;
    GameGroup& _tilted;
};

class WantToGetGameRendererCameraReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit WantToGetGameRendererCameraReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::WantToGetGameRendererCamera())),
          _rigs(game.GetGroup(GameMatcher::GameRendererCamera())) {}

private:
    void React(GameEntity& requester) override {
        // Cleared before the lookup, so the request is used up even when there is no camera to
        // give, and the requester has to ask again.
        requester.isWantToGetGameRendererCamera(false);
        // By receiving the camera the requester joins the very group searched here. That does no
        // harm, as it holds the same camera as the rig.
        if (const GameEntity* rig = _rigs.First()) requester.ReplaceGameRendererCamera(rig->gameRendererCamera().value);
    }

    GameGroup& _rigs;
};

/// Serves the requests of a frame in turn, so the last one wins. A camera that does not exist ends the turn.
class VirtualCameraLiveReactSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit VirtualCameraLiveReactSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::RequestSetVirtualCameraLive())),
          _game(game),
          _cameras(game.GetGroup(VirtualCameras())) {}

private:
    /// The next stage only loads once the view has reached the base, so between stages nothing may draw it away.
    bool Filter(const GameEntity& request) const override {
        if (!request.hasRequestSetVirtualCameraLive()) return false;
        // During the change of stage a request for the base, index 1, passes, while one for the
        // hero, index 0, is dropped rather than kept for later.
        return !_game.currentGameEntity()->isNextStageState() ||
               request.requestSetVirtualCameraLive().value == CameraIndex::kBase;
    }

    void ReactToAll(EntityBatch<GameEntity> requests) override {
        for (const GameEntity& request : requests) {
            const int index = request.requestSetVirtualCameraLive().value;
            // Indices run from 0 without gaps, so the count is enough to tell whether a camera
            // exists: with 12 cameras, 11 is the last that can be asked for.
            if (index >= _cameras.count()) return;
            // Every camera is written, not just the chosen one, so the one that was live loses its
            // priority in the same pass. Requests for 1 and then 6 leave camera 6 alone with
            // priority 1.
            for (GameEntity& camera : _cameras) {
                const bool isLive = camera.virtualCameraIndex().value == index;
                camera.isVirtualCameraLive(isLive);
                camera.ReplaceVirtualCameraPriority(isLive ? 1 : 0);
            }
        }
    }

    GameContext& _game;
    GameGroup& _cameras;
};

}  // namespace

// The systems are built before any camera entity exists. That works because they hold groups,
// which fill once the initialize system has run, and not the cameras themselves.
GameCameraSystems::GameCameraSystems(GameContext& game) {
    Add<AddJoystickAngleOffsetRelativeToCameraSystem>(game);
    Add<GameCameraInitializeSystem>(game);
    Add<VirtualCameraSetTargetReactSystem>(game);
    Add<CalculateXAxisAngleFromCameraSystem>(game);
    Add<WantToGetGameRendererCameraReactSystem>(game);
    Add<VirtualCameraReturnToBazeExecuteSystem>(game);
    Add<VirtualCameraLiveReactSystem>(game);  // last, so that every request is served in its own frame
}

}  // namespace GameCamera
