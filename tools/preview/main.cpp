/*
 * Turns a command line into one PNG of the chosen items and prints what drawing it cost. The
 * options fill a Display, and the game view then replaces only what the user left unset. The scene
 * is built from that Display inside a running application, drawn once and saved. Failures reach
 * the shell through the exit code, whether they were thrown or merely logged.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "engine/app/application.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "tools/preview/display.h"

namespace {

constexpr float kGamePitch = 50;
constexpr float kGameDistance = 45;

// Needs pictures above zero, since both totals are divided by it: 10 pictures in 250 ms print as
// 25.0 ms. Finish stays inside the loop so that each picture's wait counts towards its own time.
void PrintSpeed(Engine::Renderer& renderer, int pictures) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t processorStart = std::clock();
    for (int i = 0; i < pictures; ++i) {
        renderer.Draw();
        renderer.Finish();
    }
    const std::chrono::duration<double, std::milli> passed = std::chrono::steady_clock::now() - start;
    const double processor = 1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
    fmt::print("{:.1f} ms a picture, {:.1f} ms of processor time\n", passed.count() / pictures, processor / pictures);
}

// The parser keeps references into display and writes to them only while parsing, so display must
// outlive that step.
void AddDisplayOptions(CLI::App& line, Preview::Display& display) {
    line.add_option("items", display.items, "MODEL[:MATERIAL][+GEAR[:MATERIAL][@JOINT]]..., TEMPLATE or streaming/...")
        ->required();
    // The check refuses an explicit 0; the automatic number comes only from leaving the option
    // out.
    line.add_option("--columns", display.columns, "How many stand in a row")->check(CLI::PositiveNumber);
    line.add_flag("--in-place", display.inPlace, "Leave the items where their files put them");
    line.add_option("--turn", display.turn, "The items' yaw (default: models face the camera)");
    line.add_flag("--show-hidden", display.showHidden, "Show inactive objects too");
    // The leading "!" makes the flag store false, so ground stays true unless --no-ground is
    // given.
    line.add_flag("!--no-ground", display.ground, "Leave out the lawn");
    line.add_option("--clip", display.clip, "The clip to play");
    line.add_flag("--play-effects", display.playEffects, "Start every particle effect");
    line.add_option("--time", display.seconds, "Seconds for which clips and particles run");
    line.add_option("--pitch", display.pitch, "How steeply the camera looks down");
    line.add_option("--yaw", display.yaw, "Which way the camera looks");
    line.add_option("--distance", display.distance, "The camera's distance (default: everything fits)");
    // Height is fixed at 0: "--at 3,-4" gives the target (3, 0, -4).
    line.add_option_function<std::array<float, 2>>(
            "--at",
            [&](const std::array<float, 2>& at) {
                display.target = Engine::Vector3{at[0], 0, at[1]};
            },
            "The point of the ground that the camera looks at")
        ->delimiter(',')
        ->type_name("X,Z");
}

int Run(int argc, char** argv) {
    Engine::ApplicationOptions options{.contentFolder = CONTENT_FOLDER};
    Preview::Display display;
    std::string file = "preview.png";
    std::string size;
    bool asInGame = false;
    int timedPictures = 0;

    CLI::App line("Draws models, templates or stages into a PNG.", "preview");
    AddDisplayOptions(line, display);
    line.add_option("-o,--out", file, "The picture to write")->capture_default_str();
    line.add_option("--size", size, "The picture's size (default: 1200x800)")->type_name("WxH");
    line.add_flag("--game", asInGame, "Look as the player does: 540x960, from far above");
    line.add_option("--content", options.contentFolder, "The content folder")->type_name("DIR");
    line.add_option("--measure", timedPictures, "Draw it this many times more, and print the time taken");
    // Returns from Run on bad arguments and also after --help, before anything is loaded or drawn.
    CLI11_PARSE(line, argc, argv);

    if (size.empty()) size = asInGame ? "540x960" : "1200x800";
    // Pitch always holds a number, so only the count tells an explicit "--pitch 30" from the
    // default. Distance is optional and shows this by itself.
    if (asInGame && line.count("--pitch") == 0) display.pitch = kGamePitch;
    if (asInGame && !display.distance) display.distance = kGameDistance;
    options.screen = Engine::Screen::Parse(size);

    // Locals are destroyed in reverse order, so the renderer goes first and the context outlasts
    // both it and the application.
    const Engine::OffscreenContext context;
    const Engine::Application application(options);
    Preview::SetUp(display);
    Engine::Renderer renderer;
    const Engine::RenderStats stats = renderer.Draw();
    renderer.Capture().SavePng(file);
    fmt::print("{}: {} draw calls, {} triangles\n", file, stats.drawCalls, stats.triangles);
    if (timedPictures > 0) PrintSpeed(renderer, timedPictures);
    // A logged error fails the run even though the picture has already been written.
    return Engine::Log::ErrorCount() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "preview: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
