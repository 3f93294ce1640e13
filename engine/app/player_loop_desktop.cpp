#include "engine/app/player_loop.h"

#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "engine/app/application.h"
#include "engine/app/frame_pacer.h"
#include "engine/app/message_box.h"
#include "engine/app/window.h"
#include "engine/render/driver_leak_guard.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_scale.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// How often a signal to end is looked for while a box stands.
constexpr std::chrono::milliseconds kSignalLook{50};

/// The processes that this one has started and that still run, or wait to be reaped.
std::set<pid_t> Children() {
    std::set<pid_t> children;
    const pid_t self = getpid();
    std::error_code unknown;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", unknown)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream status(entry.path() / "stat");
        std::string line;
        std::getline(status, line);
        // "number (name) state parent ...": the name may hold anything, but ends at the last parenthesis.
        const std::size_t nameEnd = line.rfind(')');
        if (nameEnd == std::string::npos) continue;
        std::istringstream rest(line.substr(nameEnd + 1));
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent && parent == self) children.insert(static_cast<pid_t>(std::stol(name)));
    }
    return children;
}

/// While it lives, a signal to end takes down the box that stands meanwhile, which SDL shows in a process of its own
/// and waits for, deaf to signals: the system's own end asks no one, and waits for no answer.
class SignalEndsBox {
public:
    explicit SignalEndsBox(const Window& window) : _window(window), _before(Children()), _watch([this] { Watch(); }) {}
    ~SignalEndsBox() {
        {
            const std::lock_guard lock(_mutex);
            _done = true;
        }
        _wake.notify_one();
        _watch.join();
    }
    SignalEndsBox(const SignalEndsBox&) = delete;
    SignalEndsBox& operator=(const SignalEndsBox&) = delete;

private:
    void Watch() {
        std::unique_lock lock(_mutex);
        while (!_wake.wait_for(lock, kSignalLook, [this] { return _done; })) {
            if (!_window.IsToldToEnd()) continue;
            // Looked for again until the box has gone, as the signal may come before SDL has made its process.
            for (const pid_t child : Children()) {
                if (!_before.contains(child)) kill(child, SIGKILL);
            }
        }
    }

    const Window& _window;
    const std::set<pid_t> _before;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _done = false;
    std::thread _watch;  // last, so that it starts once the rest is there
};

/// A player who closes the window while the disk refuses to save is asked first, and may play on. The system's own end
/// asks no one: a signal that comes while the player is asked is taken as the answer to quit, which says what is lost.
bool MayClose(Application& application, Window& window) {
    if (window.IsToldToEnd()) return true;
    const std::string lost = application.WhatAQuitLoses();
    if (lost.empty()) return true;
    bool mayClose = false;
    {
        const SignalEndsBox signalEndsBox(window);
        mayClose = window.AskToClose(UnsavedQuitBox(lost));
    }
    if (mayClose || window.IsToldToEnd()) return true;
    window.StayOpen();
    return false;
}

}  // namespace

void RunInWindow(Application& application, Window& window) {
    Renderer renderer;
    FramePacer pacer;
    SceneScale sceneScale;
    Clock::time_point last = Clock::now();
    // A single frame comes before the first picture, so that something shows while the second does the loading.
    int frames = 1;
    for (window.PumpEvents(application); !window.WantsToClose() || !MayClose(application, window);
         window.PumpEvents(application)) {
        for (int frame = 0; frame < frames; ++frame) application.RunFrame();
        if (application.HasFailed()) return;
        if (application.IsQuitRequested()) break;
        if (window.IsVisible()) {
            Guarded([&] {
                // The window's driver is unloaded when it closes, and what it keeps for drawing then looks lost.
                // The renderer's own allocations are checked where it draws off screen.
                [[maybe_unused]] const DriverLeakGuard guard;
                renderer.SetSceneScale(sceneScale.Value());
                renderer.Draw(Renderer::Into::Window);
                window.Swap();
            });
        }
        const int due = FramePacer::FramesPerPicture(application.TargetFrameRate());
        std::this_thread::sleep_until(last + Seconds(pacer.SecondsUntil(due)));
        const Clock::time_point now = Clock::now();
        const double seconds = Seconds(now - std::exchange(last, now)).count();
        frames = pacer.TakeFrames(seconds);
        // One pixel for each of the desktop's units is as coarse as the world gets.
        sceneScale.SetLeast(1 / window.Density());
        sceneScale.AddPicture(seconds, due * Time::kFixedDeltaTime);
    }
    application.Quit();
}

int PlayInWindow(std::unique_ptr<Application> application, std::unique_ptr<Window> window) {
    RunInWindow(*application, *window);
    if (application->FailedInPlay()) {
        window->Tell(StoppedPlayBox(application->FailureCause()));
    } else if (application->HasFailed()) {
        TellRefusedStart(*window, application->FailureCause());
    }
    const bool failed = application->HasFailed() || application->QuitUnsaved();
    application.reset();
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

void TellRefusedStart(Window& window, const std::string& reason) {
    window.Tell(RefusedStartBox(reason));
}

}  // namespace Engine
