#include "engine/app/application.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/app/debug_draw.h"
#include "engine/app/input.h"
#include "engine/app/notice.h"
#include "engine/app/scheduler.h"
#include "engine/app/time.h"
#include "engine/audio/audio_output.h"
#include "engine/camera/camera_director.h"
#include "engine/content/content_library.h"
#include "engine/ecs/context.h"
#include "engine/math/random.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene.h"
#include "engine/services/analytics_clients.h"
#include "engine/storage/store.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/immediate/gui.h"
#include "engine/ui/pointer_dispatcher.h"

namespace Engine {
namespace {

struct Running {
    Application* application = nullptr;
};

}  // namespace

Application::Application(ApplicationOptions options) : _options(std::move(options)) {
    if (FindService<Running>()) throw std::logic_error("An application is already running");
    Service<Running>().application = this;
    Log::SetPrintLevel(_options.printLevel);
    Service<Screen>() = _options.screen;
    Service<Clocks>().deltaTime = _options.frameTime;
    Service<Clocks>().simulated = _options.simulatedClock;
    SeedRandom(_options.seed);
    Service<ContentLibrary>().SetFolder(_options.contentFolder);
    try {
        if (!_options.saveFolder.empty()) Service<Store>().Open(_options.saveFolder);
    } catch (...) {
        ResetServices();  // no destructor runs after a constructor throws
        throw;
    }
}

Application::~Application() {
    Service<Scene>().Clear();
    ResetServices();
}

Application& Application::Current() {
    if (!FindService<Running>()) throw std::logic_error("No application is running");
    return *Service<Running>().application;
}

void Application::LoadScene(const std::string& name) {
    auto objects = Service<ContentLibrary>().BuildScene(name);
    Scene& scene = Service<Scene>();
    scene.Clear();
    _sceneName = name;
    scene.Populate(std::move(objects));
}

void Application::LoadSceneAsync(std::string name, std::function<void()> onLoaded) {
    Service<Scheduler>().NextFrame([this, name = std::move(name), onLoaded = std::move(onLoaded)] {
        try {
            LoadScene(name);
        } catch (const std::exception& error) {
            return FailScene(name, error);
        }
        if (onLoaded) onLoaded();
    });
}

void Application::BeginFrame() {
    if (_failed) return;
    Service<Clocks>().unscaledTime += Time::DeltaTime();
    Service<InputState>().Sample();
    FollowScreenSize();
    Service<PointerDispatcher>().Dispatch(IsGameRunning());
    try {
        Service<Scheduler>().RunDue();
    } catch (const ContentError& error) {
        // As a stage's content does: nothing plays on behind what could not be shown, and this frame saves nothing.
        return FailStart(error.what());
    }
    Service<InputState>().SetGameListening(IsGameRunning());
}

void Application::RunFrame() {
    BeginFrame();
    FinishFrame();
}

void Application::FinishFrame() {
    if (_failed) return;
    Service<AudioOutput>().SetPaused(!IsGameRunning());
    if (IsGameRunning()) RunGame();
    EndFrame();
}

void Application::RunGame() {
    Clocks& clocks = Service<Clocks>();
    clocks.gameTime += clocks.deltaTime;
    ++clocks.frameCount;
    Service<DebugDraw>().DropExpired();

    Scene& scene = Service<Scene>();
    for (_fixedTimeOwed += clocks.deltaTime; _fixedTimeOwed >= Time::kFixedDeltaTime;
         _fixedTimeOwed -= Time::kFixedDeltaTime) {
        scene.Run(Phase::FixedUpdate);
        Guarded([] { Service<Navigation>().Step(Time::kFixedDeltaTime); });
    }

    scene.StartPending();
    scene.Run(Phase::Update);

    Service<TweenRunner>().Update(clocks.deltaTime);
    scene.Run(Phase::Animate);
    Service<CameraDirector>().Update(clocks.deltaTime);

    scene.Run(Phase::LateUpdate);

    scene.Run(Phase::Gui);
    if (Gui* gui = FindService<Gui>()) gui->EndPass();
}

void Application::EndFrame() {
    Service<Scene>().FreeDestroyed();
    Service<EntityRecycler>().Recycle();
    // What a start saves waits until it stands, so that a start refused on its way leaves the save as it stood.
    if (_failed || SavesWait()) return;
    EndWait();
    CommitStore();
}

void Application::EndWait() {
    if (!_options.savesWaitForStart || std::exchange(_waitEnded, true)) return;
    _startStands = true;
    // Before the saves that they go with, as each event is written before its frame's saves once the start stands.
    if (AnalyticsClient* analytics = FindService<AnalyticsClient>()) analytics->SendEventsBuffer();
}

void Application::CommitStore() {
    Store& store = Service<Store>();
    store.Commit();
    // The card is loaded here when it is first needed. Damaged, it stops the game after what this frame could keep.
    try {
        if (const std::string notice = store.TakeNotice(); !notice.empty()) ShowNotice(notice);
        if (store.Failure().empty() || std::exchange(_showsSaveFailure, true)) return;
        ShowNoticeWhile([this] {
            const std::string& failure = Service<Store>().Failure();
            if (failure.empty()) _showsSaveFailure = false;
            return failure;
        });
    } catch (const ContentError& error) {
        FailStart(error.what());
    }
}

void Application::SetFocus(bool hasFocus) {
    if (!hasFocus) Service<InputState>().CancelTouches();
    Service<Scheduler>().NextFrame([hasFocus] {
        Service<Scene>().Broadcast([hasFocus](Behaviour& behaviour) { behaviour.OnApplicationFocus(hasFocus); });
    });
}

void Application::SetPaused(bool paused) {
    Service<Scheduler>().NextFrame([this, paused] {
        if (_paused == paused) return;
        _paused = paused;
        Service<Scene>().Broadcast([paused](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); });
    });
}

void Application::SetCovered(bool covered) {
    _covered = covered;
}

void Application::SetPictureLost(bool lost) {
    _pictureLost = lost;
}

void Application::FailStart(const std::string& cause) {
    _failed = true;
    _failureCause = cause;
    Log::Error(cause);
    // Its events waited with its saves, and are dropped with them.
    if (AnalyticsClient* analytics = SavesWait() ? FindService<AnalyticsClient>() : nullptr)
        analytics->ReportRefusedStart(cause);
}

void Application::FailPlay(const std::string& cause) {
    FailStart(cause);
    _failedInPlay = true;
}

void Application::FailScene(const std::string& name, const std::exception& error) {
    // A save that refuses the start says why in the player's words, and names its file as content does.
    const bool namesFile =
        dynamic_cast<const ContentError*>(&error) != nullptr || dynamic_cast<const StoreError*>(&error) != nullptr;
    FailStart(namesFile ? error.what() : fmt::format("scenes/{}.json: {}", name, error.what()));
}

void Application::Quit() {
    if (_failed || std::exchange(_quit, true)) return;
    Service<Scene>().Broadcast([](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
    // A quit before the start stood keeps what it saved on its way, and so what it reported with it.
    EndWait();
    const std::string lost = WhatAQuitLoses();
    if (lost.empty()) return;
    _quitUnsaved = true;
    for (std::size_t line = 0, end = 0; line < lost.size(); line = end + 1) {
        end = std::min(lost.find('\n', line), lost.size());
        Log::Error(lost.substr(line, end - line));
    }
}

void Application::TellQuitMayCome() {
    Service<Scheduler>().NextFrame([this] {
        if (_failed || _quit) return;
        Service<Scene>().Broadcast([](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
    });
}

std::string Application::WhatAQuitLoses() {
    Store& store = Service<Store>();
    if (store.KeepAll()) return {};
    const std::string unkept = _nameUnkept ? _nameUnkept() : std::string();
    // Where the save was taken away in play, what the next start finds instead comes between.
    const std::string displaced = store.Displacement().empty() ? std::string() : store.Displacement() + "\n";
    return fmt::format("{}\n{}{}", store.Failure(), displaced,
                       unkept.empty() ? "Not kept: what was done since the game was last saved." : unkept);
}

}  // namespace Engine
