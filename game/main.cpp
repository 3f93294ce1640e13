#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "engine/app/application.h"
#include "engine/app/data_folder.h"
#include "engine/app/notice.h"
#include "engine/app/player_loop.h"
#include "engine/app/save_folder.h"
#include "engine/app/service.h"
#include "engine/app/window.h"
#include "engine/audio/audio_output.h"
#include "engine/math/random.h"
#include "engine/services/local_advertising.h"
#include "engine/storage/store.h"
#include "engine/ui/text/font.h"

namespace {

void Refuse(const std::string& reason) {
    std::cerr << "bannerhold: " << reason << '\n';
}

int Play(Engine::ApplicationOptions options, const Engine::WindowOptions& windowOptions) {
    auto window = std::make_unique<Engine::Window>(windowOptions);
    std::unique_ptr<Engine::Application> application;
    try {
        // Read before anything is drawn, so that a damaged font refuses the start once rather than every picture.
        const Engine::Font fonts;
        if (options.saveFolder.empty()) options.saveFolder = Engine::UserDataFolder("bannerhold");
        options.screen = window->PixelSize();
        application = std::make_unique<Engine::Application>(std::move(options));
    } catch (const std::exception& error) {
        // A player who started the game from the desktop's menu has no error stream to read.
        Refuse(error.what());
        Engine::TellRefusedStart(*window, error.what());
        return EXIT_FAILURE;
    }
    try {
        // The sounds are read now where there is a device to play them, and the cards shown between frames, so that
        // their damage refuses the start as a scene's does.
        Engine::Service<Engine::AudioOutput>().OpenDevice();
        Engine::Service<Engine::AudioOutput>().PrepareSounds();
        Engine::CheckNotice();
        Engine::LocalAdvertising::CheckContent();
        application->LoadScene("Boot");
        const std::string& damage = Engine::Service<Engine::Store>().Notice();
        if (!damage.empty()) Engine::ShowNotice(damage);
    } catch (const std::exception& error) {
        // Refused as the main scene's damage is, by the loop, which tells the player as it does then.
        application->FailScene("Boot", error);
    }
    return Engine::PlayInWindow(std::move(application), std::move(window));
}

int Run(int argc, char** argv) {
    Engine::ApplicationOptions options;
    options.contentFolder = Engine::DataFolder("content");
    options.seed = std::random_device()();
    options.simulatedClock = false;
    options.printLevel = Engine::LogLevel::Warning;
    options.savesWaitForStart = true;
    Engine::WindowOptions window{.title = "Bannerhold"};
    std::string size;
    std::string seed;

    CLI::App line("Bannerhold: gather coins, build your camp and take the enemy's banner.", "bannerhold");
    line.set_version_flag("--version", "Bannerhold " BANNERHOLD_VERSION);
    line.add_option("--save-dir", options.saveFolder, "Where the game is saved (default: your data folder)")
        ->type_name("DIR");
    line.add_option("--content", options.contentFolder, "The game's content folder")->type_name("DIR");
    line.add_option("--size", size, "The window's size (default: 540x960, smaller if the screen is)")->type_name("WxH");
    line.add_flag("--fullscreen", window.fullscreen, "Fill the screen");
    line.add_option("--seed", seed, "Make chance repeat itself (0 to 4294967295)")->type_name("N");
    CLI11_PARSE(line, argc, argv);

    if (line.count("--seed") > 0) options.seed = Engine::ParseSeed(seed);
    if (line.count("--size") > 0) {
        window.size = Engine::Screen::Parse(size);
        window.fitDesktop = false;
    }
    return Play(std::move(options), window);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        Refuse(error.what());
        return EXIT_FAILURE;
    }
}
