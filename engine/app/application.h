#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/log.h"
#include "engine/app/screen.h"

namespace Engine {

struct ApplicationOptions {
    std::filesystem::path contentFolder;
    /// Empty keeps the store in memory and writes no file.
    std::filesystem::path saveFolder;
    Screen screen;
    std::uint64_t seed = 1;
    /// Seconds of game time in a frame.
    float frameTime = 1.0f / 60.0f;
    /// Whether the wall clock follows the frames instead of the machine.
    bool simulatedClock = true;
    LogLevel printLevel = LogLevel::Info;
    /// Whether the frames' saves wait in the store's memory until the game says that its start stands
    /// (`Application::StartStands`), so that a start that is refused leaves the save as it stood.
    bool savesWaitForStart = false;
};

/// One run of the game, without a window: its frames, its scene and its services. One exists at a time.
class Application {
public:
    /// Throws `StoreError` when the save folder cannot be used.
    explicit Application(ApplicationOptions options);
    /// Ends the run as a kill would; call `Quit` first to end it in good order.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    const ApplicationOptions& Options() const { return _options; }

    /// Replaces the scene with content/scenes/NAME.json, and throws if that cannot be loaded or woken.
    void LoadScene(const std::string& name);
    /// Loads the scene before the next frame. If that fails, so does the start.
    void LoadSceneAsync(std::string name, std::function<void()> onLoaded = {});
    const std::string& SceneName() const { return _sceneName; }

    void RunFrame();
    /// The two halves of `RunFrame`: input and whatever else happens between frames, and all the rest.
    void BeginFrame();
    void FinishFrame();

    // Notices from the window; behaviours hear them before the next frame.
    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);
    /// Stops the game clock and keeps touches from the game while something covers the screen.
    void SetCovered(bool covered);
    /// The same while the window can show no picture, as when the browser takes its graphics away. A driver that
    /// resets is no pause of the player's: the behaviours are not told, as they are by `SetPaused`.
    void SetPictureLost(bool lost);
    bool IsGameRunning() const { return !_paused && !_covered && !_pictureLost; }

    /// How many pictures a second the window aims for.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    /// Ends the wait of `ApplicationOptions::savesWaitForStart`: this frame commits what the start has saved, and
    /// writes what it reported. A quit before then keeps both too.
    void StartStands() { _startStands = true; }
    /// Whether the frames' saves still wait for the start to stand.
    bool SavesWait() const { return _options.savesWaitForStart && !_startStands; }

    /// Logs why the game cannot start. No frame runs after it, and nothing is stored.
    void FailStart(const std::string& cause);
    /// The same for a game that had started and cannot go on, as at a stage that cannot be loaded.
    void FailPlay(const std::string& cause);
    /// Why the start or the play failed; empty while neither has.
    const std::string& FailureCause() const { return _failureCause; }
    /// Whether the failure came once the game had started.
    bool FailedInPlay() const { return _failedInPlay; }
    /// The same for a scene that cannot be loaded or started. Its file is blamed, unless the error names one.
    void FailScene(const std::string& name, const std::exception& error);
    bool HasFailed() const { return _failed; }

    /// Asks the window's loop to stop and call `Quit`. A run without a window goes on.
    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }
    /// Tells the behaviours that the application quits, and stores what they write. Where the disk still refuses it,
    /// after one more try, the log is told as an error what is lost, and `QuitUnsaved` holds.
    void Quit();
    bool QuitUnsaved() const { return _quitUnsaved; }
    /// Tells the behaviours before the next frame that the application quits, so that they store what a quit keeps,
    /// and goes on: a page that is hidden may be dropped without ever quitting. The store is kept as after any frame,
    /// and a later `Quit` tells them again.
    void TellQuitMayCome();

    /// Tries once more to have the disk keep everything saved, waiting for it, and gives in the player's words what a
    /// quit now would lose: why saving fails, and what the game says it has not kept. Empty when nothing is lost.
    std::string WhatAQuitLoses();
    /// How the game names what the disk has not kept, for `WhatAQuitLoses` to say. None names nothing more.
    void NameUnkept(std::function<std::string()> name) { _nameUnkept = std::move(name); }

private:
    void RunGame();
    void EndFrame();
    /// Commits the frame's saves, and keeps a notice up while they fail.
    void CommitStore();
    /// Where the saves waited for the start, writes the events that waited with them, once.
    void EndWait();

    ApplicationOptions _options;
    std::string _sceneName;
    double _fixedTimeOwed = 0.0;
    int _targetFrameRate = 60;
    bool _paused = false;
    bool _covered = false;
    bool _pictureLost = false;
    bool _startStands = false;
    bool _waitEnded = false;
    bool _failed = false;
    bool _failedInPlay = false;
    std::string _failureCause;
    bool _quitRequested = false;
    bool _quit = false;
    bool _quitUnsaved = false;
    bool _showsSaveFailure = false;
    std::function<std::string()> _nameUnkept;
};

}  // namespace Engine
