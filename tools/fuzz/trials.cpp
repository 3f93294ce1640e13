#include "tools/fuzz/trials.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/data_folder.h"
#include "engine/app/input.h"
#include "engine/content/content_library.h"
#include "engine/storage/store.h"
#include "tools/fuzz/mutator.h"
#include "tools/playtest/autoplayer.h"

namespace Fuzz {
namespace {

using Engine::ContentLibrary;
using Engine::StoreValues;

constexpr std::array kConsoleLines{"console.btnScale", "console.clr", "console.fontSize", "console.list",
                                   "console.size",     "con",         "unknown"};

/// A game that has not booted yet, with a saved game in its store.
class SavedGame : public Playtest::HeadlessGame {
public:
    SavedGame(const Trial& trial, const StoreValues& save)
        : HeadlessGame(
              {.contentFolder = Engine::DataFolder("content"), .seed = trial.number, .printLevel = LogLevel::Warning}) {
        for (const auto& [key, value] : save) {
            if (const int* number = std::get_if<int>(&value)) Service<Store>().SetInt(key, *number);
            if (const auto* text = std::get_if<std::string>(&value)) Service<Store>().SetString(key, *text);
        }
    }

    /// Stops at the first logged error, after which the autoplayer cannot count on what it reads.
    void Play(int frames) {
        Step();
        if (Log::ErrorCount() > 0) return Step(60);
        Playtest::Autoplayer(*this, {.takesRewards = true}).PlayUntil([&] {
            return Frame() >= frames || Log::ErrorCount() > 0;
        });
    }

    void Press(const std::string& key) {
        for (const bool isDown : {true, false}) {
            Service<InputState>().KeyChange(key, isDown);
            Step();
        }
    }
};

void Require(bool holds, const std::string& otherwise) {
    if (!holds) throw std::runtime_error(otherwise);
}

/// A key that holds a text; a longer text has more to spoil, so its key is likelier.
std::string PickTextKey(Mutator& mutator, const StoreValues& save) {
    constexpr std::size_t kBytesPerChance = 100;
    constexpr std::size_t kMostChances = 20;
    std::vector<std::string> chances;
    for (const auto& [key, value] : save) {
        const auto* text = std::get_if<std::string>(&value);
        if (text && text->starts_with('{'))
            chances.insert(chances.end(), std::min(1 + text->size() / kBytesPerChance, kMostChances), key);
    }
    Require(!chances.empty(), "the save holds no text");
    return mutator.Pick(chances);
}

/// Supplies a spoilt file. A stage stands in for every stage, so that it is the one played.
void SpoilContent(Mutator& mutator) {
    ContentLibrary& library = Service<ContentLibrary>();
    // By folder first, or the many models would crowd out the few configurations.
    const char* folder = mutator.Pick(std::array{"Configs", "Configs", "scenes", "streaming", "templates", "templates",
                                                 "templates", "templates", "models", "materials", "sounds"});
    const std::vector<std::string> files = library.List(folder);
    const std::string file = mutator.Pick(files);
    fmt::print(stderr, "content/{}.json\n", file);

    std::ifstream stream(library.Folder() / (file + ".json"));
    const std::string text = mutator.SpoilJson({std::istreambuf_iterator<char>(stream), {}});
    for (const std::string& name : file.starts_with("streaming") ? files : std::vector{file})
        library.Supply(name, text);
}

}  // namespace

void TrySavedText(const Trial& trial) {
    Mutator mutator(trial.number);
    StoreValues save = mutator.Pick(trial.saves);
    const std::string key = PickTextKey(mutator, save);
    fmt::print(stderr, "saved text \"{}\"\n", key);
    std::string& text = std::get<std::string>(save[key]);
    text = mutator.SpoilJson(text);

    SavedGame game(trial, save);
    Require(game.Boot(), "the game did not start");
    game.Play(trial.frames);
    game.App().Quit();
    Require(Log::ErrorCount() == 0, "an error was logged");
    if (text.empty() || nlohmann::json::accept(text)) return;
    Require(Service<Store>().GetString(key + ".damaged.1") == text, "the unreadable text was lost");
}

void TryContentFile(const Trial& trial) {
    Mutator mutator(trial.number);
    SavedGame game(trial, mutator.Pick(trial.saves));
    std::vector<std::string> errors;
    const int ticket = Log::Received().Add([&errors](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) errors.emplace_back(message);
    });
    try {
        SpoilContent(mutator);
    } catch (const Engine::ContentError& error) {
        game.App().FailStart(error.what());  // not JSON
    }
    // The autoplayer throws if something that it looks for is missing.
    if (!game.App().HasFailed() && game.Boot()) Engine::Guarded([&] { game.Play(trial.frames); });
    Log::Received().Remove(ticket);

    for (const std::string& error : errors) {
        Require(error.find('\n') == std::string::npos, "an error breaks across lines: " + error);
    }
    if (game.App().HasFailed()) {
        Require(Log::ErrorCount() == 1, "a failed start logged more than one error");
        Require(!errors.empty() && errors.front().find(".json") != std::string::npos, "the error names no file");
        return;
    }
    if (mutator.OnceIn(4)) Engine::Guarded([&game] { game.GetRenderer().Draw(); });
    game.App().Quit();
}

void TryConsoleLines(const Trial& trial) {
    constexpr int kLines = 20;
    Mutator mutator(trial.number);
    SavedGame game(trial, mutator.Pick(trial.saves));
    Require(game.Boot(), "the game did not start");
    game.Step(10);
    game.Press("`");
    game.Step(60);
    for (int i = 0; i < kLines; ++i) {
        const std::string line = mutator.SpoilLine(mutator.Pick(kConsoleLines));
        fmt::print(stderr, "> {}\n", line.substr(0, 100));
        Service<InputState>().Type(line);
        game.Step();
        while (mutator.OnceIn(4)) game.Press(mutator.Pick(std::array{"Tab", "Up", "Down", "Backspace"}));
        game.Press("Return");
        if (i % 5 == 4) game.GetRenderer().Draw();
    }
    game.App().Quit();
}

}  // namespace Fuzz
