#pragma once

#include <limits>

#include "engine/camera/camera.h"
#include "game/core/configs/game_config.h"
#include "game/core/prelude.h"
#include "game/core/queries.h"
#include "game/flow/start_type.h"
#include "game/player/control.h"

namespace GameCamera {

/// After a stage is won: waits until the view has reached the base, folds the base away, has the next stage loaded,
/// and unfolds the base again as the player gets the hero back.
class VirtualCameraReturnToBazeExecuteSystem final : public ExecuteSystem {
public:
    explicit VirtualCameraReturnToBazeExecuteSystem(GameContext& game)
        : _game(game),
          _config(ConfigsCatalogsManager::GetConfig<GameConfig>()),
          _rigs(game.GetGroup(GameMatcher::GameCamera())),
          _baseElements(game.GetGroup(
              GameMatcher::AnyOf(GameMatcher::Build(), GameMatcher::BotWaitPointArea(), GameMatcher::StartAttackPoint(),
                                 GameMatcher::GolemWaitArea(), GameMatcher::Armoury(), GameMatcher::ElytraAirport(),
                                 GameMatcher::Storage(), GameMatcher::StarterMoney(), GameMatcher::LockedPlace())
                  .NoneOf(GameMatcher::Money()))),
          _heroes(game.GetGroup(GameMatcher::Player())),
          _capturedFlags(game.GetGroup(GameMatcher::CapturedWinFlag())),
          _virtualCameras(game.GetGroup(GameMatcher::VirtualCamera())) {}

    void Execute() override {
        if (!IsPlaying(_game)) {
            timeDeactivate = kIdle;
            return;
        }
        for (GameEntity& rig : _rigs) {
            if (rig.isReturnToBase() && HasArrived(rig)) Arrive(rig);
            if (!onetime && Time::Now() > timeDeactivate - kNextStageLead) StartNextStage();
            if (Time::Now() > timeDeactivate) HandBack();
        }
    }

private:
    static constexpr float kIdle = std::numeric_limits<float>::max();
    static constexpr float kArrivalDistance = 0.1f;
    /// Seconds by which the next stage is asked for ahead of the hand-back, so that it stands by then.
    static constexpr float kNextStageLead = 0.5f;

    bool HasArrived(const GameEntity& rig) {
        if (!_vc)
            _vc = _virtualCameras.Find(
                [](const GameEntity& camera) { return camera.virtualCameraIndex().value == CameraIndex::kBase; });
        return Distance(rig.gameRendererCamera().value->Object().Position(), PositionOf(*_vc)) < kArrivalDistance;
    }

    void Arrive(GameEntity& rig) {
        onetime = false;
        rig.isReturnToBase(false);
        ChangebuildState();
        timeDeactivate = Time::Now() + _config.timeDeactivateAllBuldings;
    }

    void StartNextStage() {
        GameEntity& user = *_game.userDataEntity();
        for (GameEntity& hero : _heroes) {
            hero.isPlayerRestoreInitialState(true);
            _game.CreateEntity().isNextStage(true);
            _game.CreateEntity().eventLoadNextGameLevel(true);
            user.ReplaceUserDataGameLevelStartType(StartType::NewGame(user));
            onetime = true;
        }
    }

    void HandBack() {
        timeDeactivate = kIdle;
        ChangebuildState();
        ReturnDefParametrs();
        _game.currentGameEntity()->isNextStageState(false);
    }

    void ChangebuildState() {
        for (GameEntity& element : _baseElements) element.isChangeState(true);
    }

    void ReturnDefParametrs() {
        Control::RequestCamera(_game, CameraIndex::kHero);
        Control::SetJoystickActive(_game, true);
        for (GameEntity& flag : _capturedFlags) flag.isCapturedWinFlag(false);
    }

    GameContext& _game;
    const GameConfig& _config;
    GameGroup& _rigs;
    GameGroup& _baseElements;
    GameGroup& _heroes;
    GameGroup& _capturedFlags;
    GameGroup& _virtualCameras;
    /// The base's camera.
    EntityRef<GameEntity> _vc;
    /// The game time of the hand-back.
    float timeDeactivate = kIdle;
    /// Whether this return has asked for its next stage.
    bool onetime = false;
};

}  // namespace GameCamera
