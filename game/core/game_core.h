#pragma once

#include "engine/app/event.h"
#include "game/core/prelude.h"

namespace Core {

/// The behaviour at the root of the main scene: it builds the tree of systems and runs its passes.
class GameCore final : public Behaviour {
public:
    using OnAppFocus = Event<bool>::Callback;
    using OnAppPause = Event<bool>::Callback;

    /// Raised with true when the application gains the focus, and with false when it loses it.
    static Event<bool>& AppFocus();
    /// Raised with true when the application is paused, and with false when it resumes.
    static Event<bool>& AppPause();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override { AppFocus()(hasFocus); }
    void OnApplicationPause(bool pauseStatus) override { AppPause()(pauseStatus); }
    void OnApplicationQuit() override;

private:
    Contexts* _contexts = nullptr;
    std::unique_ptr<Systems> _gameCoreSystems;
    /// Whether a stage has stood in this run, so that the game had started.
    bool _stageStood = false;
};

}  // namespace Core
