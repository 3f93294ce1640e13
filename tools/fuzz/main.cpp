#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstring>
#include <fstream>
#include <iostream>

#include "engine/storage/store_file.h"
#include "tools/fuzz/trials.h"
#include "tools/playtest/temporary_folder.h"

namespace {

using Try = void (*)(const Fuzz::Trial&);

/// Processor time, not the clock's, so that a busy machine does not look like a hang.
constexpr rlim_t kHangSeconds = 60;

constexpr int kLinesShown = 40;

/// Reads a copy, as a save folder can be open in only one process.
Engine::StoreValues ReadSave(const std::filesystem::path& folder) {
    const Playtest::TemporaryFolder copy;
    std::filesystem::copy(folder, copy.Path());
    return Engine::StoreFile(copy.Path()).Load().value();
}

[[noreturn]] void RunAsChild(Try attempt, const Fuzz::Trial& trial, const std::filesystem::path& log) {
    const rlimit time{kHangSeconds, kHangSeconds + 1};
    setrlimit(RLIMIT_CPU, &time);
#ifndef __SANITIZE_ADDRESS__  // which reserves terabytes, and has a limit of its own
    constexpr rlim_t kMostBytes = rlim_t{4} << 30;
    const rlimit memory{kMostBytes, kMostBytes};
    setrlimit(RLIMIT_DATA, &memory);
#endif
    if (!std::freopen(log.c_str(), "w", stderr)) std::abort();
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    try {
        attempt(trial);
    } catch (const std::exception& error) {
        fmt::print(stderr, "fault: {}\n", error.what());
        std::exit(EXIT_FAILURE);
    }
    std::exit(EXIT_SUCCESS);
}

/// Whether the leak checker itself broke down, which it now and then does while it stops the driver's threads.
bool CheckerFailed(const std::filesystem::path& log) {
    std::ifstream printed(log);
    const std::string text{std::istreambuf_iterator<char>(printed), {}};
    return text.find("LeakSanitizer has encountered a fatal error") != std::string::npos;
}

/// Runs the trial in a process of its own, and shows what that printed if it ended badly. A trial whose leak check
/// broke down is run again, as it decides everything by its number.
bool Survives(std::string_view kind, Try attempt, const Fuzz::Trial& trial, const std::filesystem::path& log) {
    constexpr int kMostRuns = 3;
    int status = 0;
    for (int run = 0; run < kMostRuns; ++run) {
        const pid_t child = fork();
        if (child == 0) RunAsChild(attempt, trial, log);
        if (child < 0 || waitpid(child, &status, 0) < 0) throw std::runtime_error("cannot run a trial");
        if (status == 0) return true;
        if (!CheckerFailed(log) || run + 1 == kMostRuns) break;
        std::cout << fmt::format("The leak checker broke down on {} input {}; it is run again.\n", kind, trial.number)
                  << std::flush;
    }

    std::string report = fmt::format("FAULT with {} input {}: {}\n", kind, trial.number,
                                     WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "failed");
    std::ifstream printed(log);
    std::string line;
    for (int shown = 0; shown < kLinesShown && std::getline(printed, line); ++shown)
        report += fmt::format("    {}\n", line.substr(0, 300));
    std::cout << report << std::flush;
    return false;
}

}  // namespace

int main(int argc, char** argv) try {
    const std::map<std::string, Try> kinds{{"save", Fuzz::TrySavedText},
                                           {"content", Fuzz::TryContentFile},
                                           {"console", Fuzz::TryConsoleLines},
                                           {"font", Fuzz::TryFontFile},
                                           {"size", Fuzz::TrySizes}};
    std::string kind;
    Fuzz::Trial trial;
    int count = 1;
    std::vector<std::filesystem::path> saveFolders;

    CLI::App parser("Runs Bannerhold on spoilt inputs, and reports each that it takes badly.");
    parser.add_option("kind", kind, "What to spoil")->required()->check(CLI::IsMember(kinds));
    parser.add_option("first", trial.number, "The first input's number")->required();
    parser.add_option("count", count, "How many inputs to try")->required();
    parser.add_option("saves", saveFolders, "Folders of real saved games")->required()->check(CLI::ExistingDirectory);
    parser.add_option("--frames", trial.frames, "How long to play after each start");
    CLI11_PARSE(parser, argc, argv);

    for (const std::filesystem::path& folder : saveFolders) trial.saves.push_back(ReadSave(folder));
    const Playtest::TemporaryFolder logs;
    int faults = 0;
    for (int i = 0; i < count; ++i, ++trial.number)
        faults += Survives(kind, kinds.at(kind), trial, logs.Path() / "trial.log") ? 0 : 1;
    return faults == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << "error: " << error.what() << '\n';
    return EXIT_FAILURE;
}
