#pragma once

#include <vector>

#include "engine/app/application.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "game/core/prelude.h"

namespace Playtest {

/// A command that cannot be carried out. The game is none the worse for it.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The whole game with no window or sound device, on simulated clocks. It is played as a player would: by touch.
class HeadlessGame {
public:
    /// Starts the application but loads nothing, so that the store and the content can be prepared.
    /// Its saves wait for the first stage to stand, as the game's do.
    explicit HeadlessGame(ApplicationOptions options) : _application(WaitingForStart(std::move(options))) {}

    /// Goes through the boot scene and stands before the main scene's first frame. False if the start failed.
    bool Boot();
    void Step(int frames = 1);
    void StepSeconds(float seconds);
    /// Runs that many frames as the window does, in real time: a picture is drawn, and then come the frames that the
    /// time until the next one is worth, at the pace that the game asks for. Answers how many pictures were drawn.
    /// The game goes as it would in `Step`, since drawing changes nothing in it.
    int StepPaced(int frames);
    /// Steps until `isDone` holds; false if that takes more than `seconds` of game time.
    bool StepUntil(const std::function<bool()>& isDone, float seconds);

    /// Touches and releases the middle of the visible interface object of that name, which takes two frames.
    void Tap(std::string_view name);

    /// Frames of the main scene run so far.
    int Frame() const { return _frame; }
    /// Called after every frame, with the milliseconds that it took.
    Event<double>& FrameEnded() { return _frameEnded; }
    Application& App() { return _application; }
    /// Made on first use, so that a run which draws nothing needs no graphics driver.
    Engine::Renderer& GetRenderer();

private:
    static ApplicationOptions WaitingForStart(ApplicationOptions options) {
        options.savesWaitForStart = true;
        return options;
    }

    Application _application;
    std::optional<Engine::OffscreenContext> _context;
    std::optional<Engine::Renderer> _renderer;
    Event<double> _frameEnded;
    int _frame = 0;
};

}  // namespace Playtest
