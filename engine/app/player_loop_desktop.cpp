#include "engine/app/player_loop.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "engine/app/application.h"
#include "engine/app/frame_pacer.h"
#include "engine/app/window.h"
#include "engine/render/driver_leak_guard.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_scale.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

}  // namespace

void RunInWindow(Application& application, Window& window) {
    Renderer renderer;
    FramePacer pacer;
    SceneScale sceneScale;
    Clock::time_point last = Clock::now();
    // A single frame comes before the first picture, so that something shows while the second does the loading.
    int frames = 1;
    for (window.PumpEvents(application); !window.WantsToClose(); window.PumpEvents(application)) {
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
    const bool failed = application->HasFailed();
    application.reset();
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace Engine
