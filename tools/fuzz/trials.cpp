/*
 * Runs the game headless on input that a Mutator has spoilt or chosen, and throws through
 * Require() when a rule is broken. The trial's number seeds both the Mutator and the game, so the
 * order of the draws is part of what a number reproduces. The input is set up before the game
 * reads it: saves go into the store before Boot(), content into the library, and fonts into a
 * folder named by an environment variable. What went wrong is then judged from the count of logged
 * errors, the messages caught by a listener, and what the store or the entities hold.
 */
#include "tools/fuzz/trials.h"

#include <fmt/format.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/data_folder.h"
#include "engine/app/input.h"
#include "engine/app/quoted.h"
#include "engine/content/content_library.h"
#include "engine/storage/store.h"
#include "engine/ui/text/font.h"
#include "tools/fuzz/mutator.h"
#include "tools/playtest/autoplayer.h"
#include "tools/playtest/temporary_folder.h"

namespace Fuzz {
namespace {

using Engine::ContentLibrary;
using Engine::StoreValues;

// Starting points for SpoilLine(), which adds arguments or damages them. "con" is only the
// beginning of the other names, and "unknown" shares nothing with them.
constexpr std::array kConsoleLines{"console.btnScale", "console.clr", "console.fontSize", "console.list",
                                   "console.size",     "con",         "unknown"};

/// A game that has not booted yet, with a saved game in its store.
class SavedGame : public Playtest::HeadlessGame {
public:
    // The save is stored here, so that it is in place whenever Boot() is called. The trial's
    // number seeds the game as it does the Mutator.
    SavedGame(const Trial& trial, const StoreValues& save)
        : HeadlessGame(
              {.contentFolder = Engine::DataFolder("content"), .seed = trial.number, .printLevel = LogLevel::Warning}) {
        for (const auto& [key, value] : save) Service<Store>().Set(key, value);
    }

    /// Stops at the first logged error, after which the autoplayer cannot count on what it reads.
    void Play(int frames) {
        // Needs a game that has booted. The limit counts the game's frames from its beginning, not
        // from this call. The report of the autoplayer is dropped, so getting stuck does not fail
        // a trial.
        Step();
        // The game still runs on for 60 frames without the autoplayer, to show whether it outlives
        // the error.
        if (Log::ErrorCount() > 0) return Step(60);
        Playtest::Autoplayer(*this, {.takesRewards = true}).PlayUntil([&] {
            return Frame() >= frames || Log::ErrorCount() > 0;
        });
    }

    void Press(const std::string& key) {
        // Down and up each get a frame of their own, so one press takes two frames.
        for (const bool isDown : {true, false}) {
            Service<InputState>().KeyChange(key, isDown);
            Step();
        }
    }
};

// The message is put together by the caller even when the condition holds, so it must not read
// what may be missing, such as the front of an empty list.
void Require(bool holds, const std::string& otherwise) {
    if (!holds) throw std::runtime_error(otherwise);
}

/// A key that holds a text; a longer text has more to spoil, so its key is likelier.
std::string PickTextKey(Mutator& mutator, const StoreValues& save) {
    constexpr std::size_t kBytesPerChance = 100;
    constexpr std::size_t kMostChances = 20;
    std::vector<std::string> chances;
    // A key is entered once for each chance: a text of 250 bytes gets 3 entries, and one of 1,900
    // bytes or more gets the full 20. Values that are no text, or a text that does not begin like
    // a JSON object, get none.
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
    // The library is a service, so a SavedGame must exist by now. The file on the disk is only
    // read; the spoilt text goes to the library under the same name.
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

std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Without this check a missing file would pass for an empty one.
    Require(file.good(), "cannot read " + path.string());
    return {std::istreambuf_iterator<char>(file), {}};
}

/// Characters of many scripts, and some that no font has.
std::u32string ManyCharacters() {
    std::u32string codes;
    // Every third code from 32 to 590 makes 187 characters, and the list below adds 11. Together
    // they take one, two, three and four bytes in UTF-8, so Utf8() goes through all its branches.
    for (char32_t code = 32; code < 0x250; code += 3) codes += code;
    for (const char32_t code : {0x391, 0x3C9, 0x410, 0x44F, 0x5D0, 0x2014, 0x20AC, 0x2192, 0x25CF, 0x1F642, 0x10FFFF})
        codes += code;
    return codes;
}

/// A list of that many objects, or an object of that many members, as content or as a saved text would have them.
std::string ManyObjects(int count, bool isList, bool isSaved) {
    // Two members as content give {"member0": 0,"member1": 1}. The ending for a saved text begins
    // with a comma, so an object of members needs a count of at least one to be valid JSON.
    std::string text = isList ? (isSaved ? R"({"fuzzList": [)" : R"({"children": [)") : "{";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        if (isList && isSaved) text += fmt::format(R"({{"isGolem": false, "indexPoint": {}}})", i);
        if (isList && !isSaved) text += fmt::format(R"({{"position": [{}, 0, {}]}})", i % 50, i % 70);
        if (!isList) text += fmt::format(R"("member{}": {})", i, i);
    }
    // A saved text ends in a member that the entity takes, to show that it was read.
    return text + (isList ? "]" : "") + (isSaved ? R"(, "StorageItemCountComponent": 7})" : "}");
}

// The first byte tells the length and each later one carries six bits: 0x44F becomes D1 8F, from
// 0x11 and 0x0F. The codes must be real characters, as nothing here turns away surrogates or
// values above 0x10FFFF.
std::string Utf8(std::u32string_view codes) {
    std::string text;
    for (const char32_t code : codes) {
        const auto unit = [&text](unsigned value) { text += static_cast<char>(value); };
        if (code < 0x80) {
            unit(code);
        } else if (code < 0x800) {
            unit(0xC0 | code >> 6), unit(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            unit(0xE0 | code >> 12), unit(0x80 | (code >> 6 & 0x3F)), unit(0x80 | (code & 0x3F));
        } else {
            unit(0xF0 | code >> 18), unit(0x80 | (code >> 12 & 0x3F)), unit(0x80 | (code >> 6 & 0x3F));
            unit(0x80 | (code & 0x3F));
        }
    }
    return text;
}

// Time that the process spent computing, so waiting for other programs does not count. Only the
// difference of two readings means anything.
double ProcessorSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

}  // namespace

void TrySavedText(const Trial& trial) {
    Mutator mutator(trial.number);
    // A copy, since one of its texts is about to be changed and the trial's saves are constant.
    StoreValues save = mutator.Pick(trial.saves);
    const std::string key = PickTextKey(mutator, save);
    fmt::print(stderr, "saved text \"{}\"\n", key);
    // Refers into the save, so the assignment below changes what the game is given, and the text
    // is still at hand for the comparison at the end.
    std::string& text = std::get<std::string>(save[key]);
    text = mutator.SpoilJson(text);

    SavedGame game(trial, save);
    Require(game.Boot(), "the game did not start");
    game.Play(trial.frames);
    game.App().Quit();
    // Checked after Quit(), so that errors logged while closing count as well.
    Require(Log::ErrorCount() == 0, "an error was logged");
    // A text that is still JSON, whatever its values have become, need not be set aside, and
    // neither must an empty one.
    if (text.empty() || nlohmann::json::accept(text)) return;
    Require(Service<Store>().GetString(key + ".damaged.1") == text, "the unreadable text was lost");
}

void TryContentFile(const Trial& trial) {
    Mutator mutator(trial.number);
    SavedGame game(trial, mutator.Pick(trial.saves));
    std::vector<std::string> errors;
    // Added before the content is spoilt, so that the error of a refused start is caught too. It
    // holds a reference to the local list, hence its removal below.
    const int ticket = Log::Received().Add([&errors](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) errors.emplace_back(message);
    });
    try {
        SpoilContent(mutator);
    } catch (const Engine::ContentError& error) {
        // Content that cannot even be supplied is treated as a failed start, so the same checks
        // apply to it as to a failure in Boot().
        game.App().FailStart(error.what());  // not JSON
    }
    // The autoplayer throws if something that it looks for is missing.
    if (!game.App().HasFailed() && game.Boot()) Engine::Guarded([&] { game.Play(trial.frames); });
    Log::Received().Remove(ticket);

    for (const std::string& error : errors) {
        // Messages may quote the spoilt text, which can hold line breaks and broken characters;
        // neither may reach the log as it is.
        Require(error.find('\n') == std::string::npos, "an error breaks across lines: " + error);
        Require(Engine::ValidUtf8(error) == error, "an error is no valid text: " + Engine::ValidUtf8(error));
    }
    if (game.App().HasFailed()) {
        Require(Log::ErrorCount() == 1, "a game that stopped logged more than one error");
        Require(!errors.empty() && errors.front().find(".json") != std::string::npos, "the error names no file");
        return;
    }
    if (mutator.OnceIn(4)) Engine::Guarded([&game] { game.GetRenderer().Draw(); });
    game.App().Quit();
}

// Apart from the start, nothing is required of the outcome, and errors may be logged. The trial
// fails if something throws or crashes.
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
        // Drawn after the 5th, 10th, 15th and 20th line.
        if (i % 5 == 4) game.GetRenderer().Draw();
    }
    game.App().Quit();
}

void TryFontFile(const Trial& trial) {
    Mutator mutator(trial.number);
    const std::string_view spoilt = mutator.OnceIn(2) ? Engine::Font::kMainFile : Engine::Font::kFallbackFile;
    fmt::print(stderr, "font {}\n", spoilt);
    // Must outlive the game, which reads its fonts from here.
    const Playtest::TemporaryFolder fonts;
    for (const std::string_view name : {Engine::Font::kMainFile, Engine::Font::kFallbackFile}) {
        std::vector<unsigned char> bytes = ReadBytes(Engine::FontPath(name));
        if (name == spoilt) bytes = mutator.OnceIn(3) ? mutator.ShapeFont() : mutator.SpoilFont(std::move(bytes));
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a font is read from it.
        std::ofstream(fonts.Path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Set after both real files have been read and before the first Font is made.
    setenv(Engine::kFontFolderVariable, fonts.Path().c_str(), 1);

    // Every use of the fonts refuses a damaged one in the same words, and none of them crashes.
    std::vector<std::string> refusals;
    // Collects only runtime errors and what derives from them; anything else thrown leaves the
    // trial and fails it.
    const auto attempt = [&refusals](const auto& use) {
        try {
            use();
        } catch (const std::runtime_error& error) {
            refusals.emplace_back(error.what());
        }
    };
    // The first use is the font on its own, without a game. Each character is paired with the
    // next, so the last serves only as a follower and is not baked.
    attempt([] {
        const Engine::Font font;
        const std::u32string codes = ManyCharacters();
        for (std::size_t i = 0; i + 1 < codes.size(); ++i) {
            font.Advance(codes[i], codes[i + 1]);
            font.Bake(codes[i]);
        }
    });
    SavedGame game(trial, mutator.Pick(trial.saves));
    std::vector<std::string> errors;
    const int ticket = Log::Received().Add([&errors](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) errors.emplace_back(message);
    });
    // A font that the start does not take refuses it, as the game's does; one that it takes is used as the game does.
    const bool started = game.Boot();
    if (started) {
        attempt([&game] {
            game.Step(10);
            game.GetRenderer().Draw();
            game.Press("`");
            Service<InputState>().Type(Utf8(ManyCharacters()));
            game.Step();
            game.GetRenderer().Draw();
        });
    }
    Log::Received().Remove(ticket);
    game.App().Quit();
    const std::string expected = Engine::Quoted((fonts.Path() / spoilt).string()) + " is not a usable font";
    if (!started) {
        // The count is tested before the text, and the message allows for an empty list, since it
        // is built either way.
        Require(errors.size() == 1 && errors.front() == expected,
                "the start was refused as: " + (errors.empty() ? std::string("nothing") : errors.front()));
        // The second use did not run, so the one refusal can only be from the font on its own.
        Require(refusals.size() == 1, "the start refused a font that was taken on its own");
        Require(refusals.front() == expected, "the font was refused as: " + refusals.front());
        return;
    }
    Require(Log::ErrorCount() == 0, "an error was logged");
    if (refusals.empty()) return;
    // Once the game has started, both uses take the font or both refuse it. A single refusal would
    // mean that they disagree.
    Require(refusals.size() == 2, "the font was refused only once of two uses");
    for (const std::string& refusal : refusals) Require(refusal == expected, "the font was refused as: " + refusal);
}

void TrySizes(const Trial& trial) {
    constexpr int kFewer = 20'000;
    constexpr int kMore = 10 * kFewer;
    // Ten times the objects may cost a little more than ten times as long, for the memory they fill, but not a hundred.
    constexpr double kMostRatio = 30;
    Mutator mutator(trial.number);
    const bool isList = mutator.OnceIn(2);
    const bool isSaved = mutator.OnceIn(2);
    fmt::print(stderr, "{} {}\n", isSaved ? "a saved text of" : "a template of",
               isList ? "a long list" : "many members");
    SavedGame game(trial, mutator.Pick(trial.saves));
    // Only the saved text needs a running game; a template is read through the library of one that
    // has not booted.
    if (isSaved) Require(game.Boot(), "the game did not start");

    std::vector<double> seconds;
    for (const int count : {kFewer, kMore}) {
        // Built before the clock is read, so the cost of making the text is not measured.
        const std::string text = ManyObjects(count, isList, isSaved);
        // The count is part of the name, so the second size cannot be answered with what was kept
        // for the first.
        const std::string name = fmt::format("fuzz_{}", count);
        const double start = ProcessorSeconds();
        if (isSaved) {
            Service<Store>().SetString(name, text);
            // The entity asks for its data under the new key and gets it within a single frame.
            // The count of 7 stands at the end of the text, so finding it shows that the long part
            // before it was passed.
            GameEntity& entity = Contexts::sharedInstance().game.CreateEntity();
            entity.AddDataKey(name);
            entity.systemTriggerLoadData(true);
            game.Step();
            Require(entity.hasStorageItemCount() && entity.storageItemCount().value == 7, "the text was not read");
        } else {
            ContentLibrary& library = Service<ContentLibrary>();
            library.Supply("templates/" + name, text);
            try {
                library.Prototype("templates/" + name);
            } catch (const Engine::ContentError& error) {
                // A template may be refused, but the message must begin with its own file. The
                // time until the refusal is measured all the same.
                Require(std::string_view(error.what()).starts_with("templates/" + name + ".json: "),
                        fmt::format("the refusal names another file: {}", error.what()));
            }
        }
        seconds.push_back(ProcessorSeconds() - start);
        fmt::print(stderr, "  {} objects: {:.3f} s\n", count, seconds.back());
    }
    // A first time too short to measure is taken as a millisecond, so the limit is at least 0.03
    // s. From 0.02 s for the smaller size, the larger may take just under 0.6 s.
    Require(seconds[1] < kMostRatio * std::max(seconds[0], 0.001),
            fmt::format("{} objects took {:.1f} times as long as {}", kMore, seconds[1] / seconds[0], kFewer));
    game.App().Quit();
    Require(Log::ErrorCount() == 0, "an error was logged");
}

}  // namespace Fuzz
