#include "game/core/game_core.h"

#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/storage/store.h"
#include "game/core/game_core_systems.h"
#include "game/core/store_keys.h"
#include "game/flow/saving/unkept_progress.h"

namespace Core {
namespace {

constexpr int kTargetFrameRate = 60;

struct AppEvents {
    void OnApplicationEnd() { *this = {}; }

    Event<bool> focus;
    Event<bool> pause;
};

}  // namespace

const RegisterBehaviour<GameCore> kGameCore("GameCore");

namespace EditorHelpers {

/// A marker that designers may leave on an object; it does nothing.
class HotKeyInspectorHelper final : public Behaviour {};

const RegisterBehaviour<HotKeyInspectorHelper> kHotKeyInspectorHelper("HotKeyInspectorHelper");

}  // namespace EditorHelpers

Event<bool>& GameCore::AppFocus() {
    return Service<AppEvents>().focus;
}

Event<bool>& GameCore::AppPause() {
    return Service<AppEvents>().pause;
}

void GameCore::Awake() {
    Application::Current().SetTargetFrameRate(kTargetFrameRate);
    Service<InputState>().SetMultiTouch(false);
    ConfigsCatalogsManager::LoadCatalogs();
    _contexts = &Contexts::sharedInstance();
    _gameCoreSystems = std::make_unique<GameCoreSystems>(*_contexts);
    Application::Current().NameUnkept([this] { return Saving::NameUnkeptProgress(_contexts->game); });
}

void GameCore::Start() {
    try {
        _gameCoreSystems->Initialize();
    } catch (const std::exception& error) {
        // A half-initialised game would fail in every frame, and might save its half over the player's progress.
        SetEnabled(false);
        Application::Current().FailScene(Application::Current().SceneName(), error);
    }
}

void GameCore::Update() {
    Guarded([this] {
        try {
            _gameCoreSystems->Execute();
        } catch (const ContentError& error) {
            // Content is read once and stays as it is, so a stage that cannot be loaded now never can be in this run:
            // the game stops as a refused start does, before it saves what this frame did. Until the first stage has
            // stood, it is the start that failed.
            SetEnabled(false);
            if (_stageStood) return Application::Current().FailPlay(error.what());
            Application::Current().FailStart(error.what());
        }
    });
    if (!_stageStood && !_contexts->game.GetGroup(GameMatcher::Level()).empty()) {
        // What the start saved on its way, the start type and the time of the last close read, is kept from now on.
        _stageStood = true;
        Application::Current().StartStands();
    }
    _gameCoreSystems->Cleanup();
}

void GameCore::OnDestroy() {
    Application::Current().NameUnkept({});
    _gameCoreSystems->TearDown();
}

void GameCore::OnApplicationQuit() {
    const GameEntity& user = *_contexts->game.userDataEntity();
    const DateTime start =
        user.hasUserDataGameLevelStartPlayTime() ? user.userDataGameLevelStartPlayTime().value : Time::WallClock();
    Service<Store>().SetInt(StoreKeys::kLastTimeGameClosed, static_cast<int>(Time::WallClock().SecondsSince(start)));
}

}  // namespace Core
