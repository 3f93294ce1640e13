#pragma once

#include "tests/support/engine_test.h"
#include "tests/support/game_access.h"
#include "tools/playtest/headless_game.h"
#include "tools/playtest/temporary_folder.h"
#include "tools/playtest/walker.h"

/// The whole shipped game, on an empty save folder of its own. Nothing is loaded until `Boot`, `BootToMenu` or
/// `StartPlaying`, so a test first prepares the save and the content as it likes. Any logged error fails it.
class GameTest : public testing::Test, protected GameAccess {
protected:
    GameTest();

    // Before booting.

    /// Lays `json` over a content file ("Configs/values/game") for the rest of the test: objects merge, all else
    /// replaces.
    void AmendContent(const std::string& file, const std::string& json);
    /// Stores a text as if an earlier run had saved it.
    static void PrepareSave(std::string_view key, std::string text);
    /// Stores progress, by component name: {{"UserDataGold", "5"}, {"TutorialEnded", "true"}}.
    static void PrepareProgress(std::initializer_list<std::pair<std::string_view, std::string>> components);
    void SkipTutorial() { AmendContent("Configs/values/tutorial", R"({"skipTutorial": true})"); }
    /// A campaign with one level for each entry, of that many copies of the first stage.
    void UseLevels(std::initializer_list<int> stageCounts, int heroLevelCap = 12);
    /// Starts the application afresh with another frame time.
    void UseFrameRate(int framesPerSecond);

    /// Stands before frame 1 of the main scene.
    void Boot();
    void BootToMenu();
    /// Boots to the menu, starts play as the start button does, and lets the start take effect.
    void StartPlaying();
    /// Quits as closing the window would, and starts an application on the same save, not yet booted. References to
    /// entities, groups and objects end here.
    void Quit();
    /// Ends the game as a kill would, without its quit handler, and starts an application on the same save, not yet
    /// booted: the save holds what the last frame committed.
    void Kill() { StartApplication(); }

    void Step(int frames = 1) { _game->Step(frames); }
    void StepSeconds(float seconds) { _game->StepSeconds(seconds); }
    void Tap(std::string_view name) { _game->Tap(name); }
    /// Steers the hero there by touch and stops. False if he does not arrive within that much game time.
    [[nodiscard]] bool WalkTo(Vector3 goal, float seconds = 60) {
        return Playtest::Walker(*_game).WalkTo(goal, seconds);
    }
    /// False if `isDone` does not come to hold within that much game time.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& isDone, float seconds) {
        return _game->StepUntil(isDone, seconds);
    }

    /// Puts the hero there without walking; it shows in `Position` after the next frame.
    static void PlaceHero(Vector3 position);
    static std::string Stored(std::string_view key);

    Playtest::HeadlessGame& Headless() { return *_game; }
    const std::filesystem::path& SaveFolder() const { return _saveFolder.Path(); }
    std::vector<std::string> TakeErrors() { return _errors.Take(); }

private:
    void StartApplication();

    Playtest::TemporaryFolder _saveFolder;
    ErrorWatch _errors;
    std::vector<std::pair<std::string, std::string>> _amendments;
    float _frameTime = 1.0f / 60.0f;
    std::unique_ptr<Playtest::HeadlessGame> _game;
};
