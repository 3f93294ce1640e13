/*
 * Builds and restarts the headless application for a test and writes saves and content the way the
 * game reads them. Every start goes through `StartApplication`, which keeps the save folder and
 * lays the remembered amendments over the content again, so both outlive `Quit` and `Kill`.
 * `StartPlaying` rests on `BootToMenu`, and that on `Boot`; a failure on the way throws, which
 * ends the test.
 */
#include "tests/support/game_test.h"

#include "engine/content/content_library.h"
#include "engine/storage/store.h"
#include "game/core/configs/game_config.h"
#include "game/core/store_keys.h"
#include "game/ui/screens/ui_screen.h"

GameTest::GameTest() {
    StartApplication();
}

void GameTest::StartApplication() {
    // The old game must be gone before the new one is constructed, or two would be alive at once
    // on the same save folder.
    _game.reset();
    _game = std::make_unique<Playtest::HeadlessGame>(ApplicationOptions{.contentFolder = ShippedContent(),
                                                                        .saveFolder = SaveFolder(),
                                                                        .frameTime = _frameTime,
                                                                        .printLevel = LogLevel::Warning});
    _errors.Attach();
    // Replayed in the order they were made, so that where two touch the same file the later one is
    // again applied last.
    for (const auto& [file, json] : _amendments) Service<ContentLibrary>().Amend(file, json);
}

void GameTest::AmendContent(const std::string& file, const std::string& json) {
    Service<ContentLibrary>().Amend(file, json);
    _amendments.emplace_back(file, json);
}

void GameTest::PrepareSave(std::string_view key, std::string text) {
    Service<Store>().SetString(StoreKeys::kVersion, "v.1.0");
    Service<Store>().SetString(key, std::move(text));
    Service<Store>().Commit();
}

void GameTest::PrepareProgress(std::initializer_list<std::pair<std::string_view, std::string>> components) {
    std::vector<std::string> members;
    for (const auto& [name, json] : components) {
        // A short name such as `UserDataGold` is looked up and the component's full name becomes
        // the key. The JSON goes in as it stands, so a text needs its own quotes.
        members.push_back(
            fmt::format("\"{}\":{}", game().componentTypes()[game().FindComponent(name).value()].fullName, json));
    }
    // The components form one JSON object under a single key, so all that a test needs belongs in
    // one call.
    PrepareSave(GameConfig::PlayerDataKey, fmt::format("{{{}}}", fmt::join(members, ",")));
}

void GameTest::UseLevels(std::initializer_list<int> stageCounts, int heroLevelCap) {
    std::vector<std::string> levels;
    for (const int count : stageCounts) {
        // `UseLevels({2})` gives one level whose `gameLevels` is `["stage_0_0","stage_0_0"]`; `{1,
        // 3}` gives two levels, of one and three stages.
        const std::vector<std::string> stages(static_cast<std::size_t>(count), R"("stage_0_0")");
        levels.push_back(
            fmt::format(R"({{"maxPlayerLevel": {}, "gameLevels": [{}]}})", heroLevelCap, fmt::join(stages, ",")));
    }
    AmendContent("Configs/values/levels",
                 fmt::format(R"({{"levelSet": {{"gameLevelStage": [{}]}}}})", fmt::join(levels, ",")));
}

void GameTest::UseFrameRate(int framesPerSecond) {
    // The application takes the frame time when it is constructed, hence the restart. 50 frames
    // per second give 0.02 seconds.
    _frameTime = 1.0f / static_cast<float>(framesPerSecond);
    StartApplication();
}

void GameTest::Boot() {
    if (!_game->Boot()) throw std::runtime_error("The game did not start");
}

void GameTest::BootToMenu() {
    Boot();
    Step(3);
    const auto isInMenu = [] {
        // No screen may be open yet, so the reference is tested before its name is read. The menu
        // counts as reached once no load transition timer is left either.
        const Ref<UIScreen> screen = UIScreen::currentOpenScreen();
        return screen && screen->Object().Name() == "MainMenuScreen" && All(GameMatcher::LoadTransitionTimer()).empty();
    };
    if (!StepUntil(isInMenu, 10)) throw std::runtime_error("The menu never came");
}

void GameTest::StartPlaying() {
    BootToMenu();
    AppStateEntity().transitionGame(true);
    Step(5);
}

void GameTest::Quit() {
    // Quitting comes first because `StartApplication` by itself drops the game without the quit
    // handler, which is what `Kill` does.
    _game->App().Quit();
    StartApplication();
}

void GameTest::PlaceHero(Vector3 position) {
    // Both the scene object and the component are set, so neither is left holding the old place.
    MoveTo(Hero(), position);
    Hero().ReplacePosition(position);
}

std::string GameTest::Stored(std::string_view key) {
    return Service<Store>().GetString(key);
}
