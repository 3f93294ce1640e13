/*
 * Drives the application frame by frame. `Boot` runs frames until the scene "Main" stands, and
 * these are not counted. Afterwards the timed, paced and conditional variants and `Tap` all go
 * through `Step`, which counts each frame and tells the listeners how long it took. The renderer
 * is made when first asked for, so a play that draws nothing does without it.
 */
#include "tools/playtest/headless_game.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/app/frame_pacer.h"
#include "engine/app/input.h"
#include "engine/app/notice.h"
#include "engine/app/quoted.h"
#include "engine/services/local_advertising.h"
#include "engine/ui/layout.h"
#include "engine/ui/text/font.h"

namespace Playtest {
namespace {

int FramesIn(float seconds) {
    // Rounds, because a quotient just under a whole number would lose a frame if cut. With a step
    // of 1/60, half a second is 30 frames.
    return static_cast<int>(std::lround(seconds / Time::DeltaTime()));
}

}  // namespace

bool HeadlessGame::Boot() {
    constexpr int kMaxBootFrames = 100;
    // As the game does before its first scene: a damaged font refuses the start, and not only the first picture.
    try {
        const Engine::Font fonts;
    } catch (const std::exception& error) {
        _application.FailStart(error.what());
        return false;
    }
    try {
        Engine::CheckNotice();
        Engine::LocalAdvertising::CheckContent();
    } catch (const std::exception& error) {
        _application.FailScene("Boot", error);
        return false;
    }
    _application.LoadSceneAsync("Boot");
    for (int frame = 0; frame < kMaxBootFrames; ++frame) {
        // The frame's two halves are called apart so that a failure or the arrival of "Main" is
        // noticed between them.
        _application.BeginFrame();
        if (_application.HasFailed()) return false;
        if (_application.SceneName() == "Main") return true;
        _application.FinishFrame();
    }
    _application.FailStart("scenes/Boot.json: it never loads \"Main\"");
    return false;
}

void HeadlessGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        _application.RunFrame();
        ++_frame;
        // The time is taken before the listeners run, so their work is not in it.
        _frameEnded(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
}

void HeadlessGame::StepSeconds(float seconds) {
    Step(FramesIn(seconds));
}

int HeadlessGame::StepPaced(int frames) {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    Engine::Renderer& renderer = GetRenderer();
    Engine::FramePacer pacer;
    int pictures = 0;
    for (Clock::time_point last = Clock::now(); frames > 0; ++pictures) {
        renderer.Draw();
        renderer.Finish();
        const int due = Engine::FramePacer::FramesPerPicture(_application.TargetFrameRate());
        std::this_thread::sleep_until(last + Seconds(pacer.SecondsUntil(due)));
        const Clock::time_point now = Clock::now();
        // Measures from the last round and moves `last` on. The cap keeps the total exact: with 2
        // frames left and 3 owed, 2 run.
        const int owed = std::min(pacer.TakeFrames(Seconds(now - std::exchange(last, now)).count()), frames);
        Step(owed);
        frames -= owed;
    }
    return pictures;
}

bool HeadlessGame::StepUntil(const std::function<bool()>& isDone, float seconds) {
    // Asks before the first frame and again after the last: a limit of 3 frames allows four
    // questions, and a condition that already holds costs no frame.
    for (int framesLeft = FramesIn(seconds); !isDone(); --framesLeft) {
        if (framesLeft <= 0) return false;
        Step();
    }
    return true;
}

void HeadlessGame::Tap(std::string_view name) {
    const std::optional<Rect> area = VisibleScreenRect(name);
    if (!area) throw CommandError(fmt::format("nothing named {} is on the screen", Engine::Quoted(name)));
    Service<InputState>().FingerDown(area->Center());
    Service<InputState>().FingerUp(area->Center());
    // Press and release are both handed over before these frames run, so each tap moves the frame
    // count on by two.
    Step(2);
}

Engine::Renderer& HeadlessGame::GetRenderer() {
    if (!_context) _context.emplace();
    if (!_renderer) _renderer.emplace();
    return *_renderer;
}

}  // namespace Playtest
