/*
 * Plays one game from standard input: each line that is not empty is run as a command and its
 * answer printed. The options are parsed and turned into the game's settings before the game is
 * made. The exit status is 1 if the start fails, if an exception gets this far or if errors were
 * logged during play.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/math/random.h"
#include "tools/playtest/commands.h"
#include "tools/playtest/temporary_folder.h"

namespace {

int Play(const ApplicationOptions& options) {
    Playtest::HeadlessGame game(options);
    if (!game.Boot()) return 1;
    Playtest::Commands commands(game);
    for (std::string line; std::getline(std::cin, line);) {
        // std::endl flushes, so a program that waits for each answer gets it before it sends the
        // next command.
        if (!line.empty()) std::cout << commands.Run(line) << std::endl;
    }
    game.App().Quit();
    return Log::ErrorCount() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) try {
    // Declared first, so that the folder outlives the game that saves into it.
    const Playtest::TemporaryFolder temporary;
    ApplicationOptions options{.contentFolder = CONTENT_FOLDER, .saveFolder = temporary.Path()};
    std::string size = "540x960";
    std::string seed = "1";
    int framesPerSecond = 60;

    CLI::App parser("Runs Bannerhold without a window. Reads one command a line and answers each with a line of JSON.");
    parser.add_option("--save-dir", options.saveFolder, "Where the save lives (default: a temporary folder)");
    parser.add_option("--content", options.contentFolder, "The content folder");
    parser.add_option("--size", size, "The picture's size, as WxH");
    parser.add_option("--seed", seed, "The seed of the random numbers, 0 to 4294967295");
    parser.add_option("--fps", framesPerSecond, "Frames in a second of game time")->check(CLI::Range(1, 1000));
    CLI11_PARSE(parser, argc, argv);

    options.seed = ParseSeed(seed);
    options.screen = Screen::Parse(size);
    // The range check on --fps keeps this from dividing by zero; 60 gives about 0.0167 seconds.
    options.frameTime = 1.0f / static_cast<float>(framesPerSecond);
    return Play(options);
} catch (const std::exception& error) {
    std::cerr << "error: " << error.what() << '\n';
    return 1;
}
