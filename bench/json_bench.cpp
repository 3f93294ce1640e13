/*
 * Times the reading of large JSON texts, generated in memory at two sizes. `ReadList` and
 * `ReadMembers` give the parser a long array and an object with many keys, while `ReadSaved` sends
 * a saved text through the store and a whole frame of a started game. The argument of each
 * benchmark is its number of elements, and also what its rate is counted in.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "engine/content/content_node.h"
#include "engine/storage/store.h"
#include "tools/playtest/headless_game.h"

namespace {

/// A stage's list of that many placed objects, each as the stages write them.
std::string StageOf(int objects) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < objects; ++i) {
        if (i > 0) text += ',';
        // Object 100 becomes `"at": [3, 0, 11.5], "turn": 100`, so the numbers vary, and whole
        // ones and fractions both occur.
        text +=
            fmt::format(R"({{"template": "world/tree", "at": [{}, 0, {}.5], "turn": {}}})", i % 97, i % 89, i % 360);
    }
    return text + "]}";
}

/// One object of that many members.
std::string MembersOf(int members) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) text += fmt::format(R"({}"member{}": {{"x": {}}})", i > 0 ? "," : "", i, i);
    return text + "}";
}

void Read(benchmark::State& state, const std::string& text) {
    for ([[maybe_unused]] auto iteration : state) {
        // The parsed tree is a temporary that dies within the iteration, so freeing it is timed as
        // well.
        benchmark::DoNotOptimize(Engine::ContentNode::Parse(text, "scenes/large.json"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ReadList(benchmark::State& state) {
    Read(state, StageOf(static_cast<int>(state.range(0))));
}

void ReadMembers(benchmark::State& state) {
    Read(state, MembersOf(static_cast<int>(state.range(0))));
}

/// The player's saved text with that many bots of the army waiting at the base, as the game writes it.
std::string SavedBotsOf(int bots) {
    std::string text = R"({"Core.UserData.ListOfAliveBotComponent": [)";
    for (int i = 0; i < bots; ++i) {
        // Four warriors, then an archer: bot 4 has `isWarrior` false, armour level 0, index point
        // 4 and type `BotArcher`.
        const bool isWarrior = i % 5 != 4;
        text += fmt::format(
            R"({}{{"isGolem": false, "isWarrior": {}, "armorLevel": {}, "weaponLevel": 0, "indexPoint": {}, "type": "{}"}})",
            i > 0 ? "," : "", isWarrior, i % 2, i % 5, isWarrior ? "BotWarrior" : "BotArcher");
    }
    return text + "]}";
}

/// The frame that loads a saved text, on a game that has started.
void ReadSaved(benchmark::State& state) {
    const auto bots = static_cast<std::size_t>(state.range(0));
    Playtest::HeadlessGame game({.contentFolder = CONTENT_FOLDER, .printLevel = LogLevel::Warning});
    if (!game.Boot()) return state.SkipWithError("The game did not start");
    constexpr const char* kKey = "benchBots";
    // Stored once, outside the timing; every iteration then loads the same key into a new entity.
    Service<Store>().SetString(kKey, SavedBotsOf(static_cast<int>(bots)));
    for ([[maybe_unused]] auto iteration : state) {
        GameEntity& entity = Contexts::sharedInstance().game.CreateEntity();
        entity.AddDataKey(kKey);
        entity.systemTriggerLoadData(true);
        game.Step();
        // Comparing the size keeps a load that failed or stopped early from passing as a fast one.
        // It has to be looked at before the entity is destroyed.
        const bool isRead = entity.hasListOfAliveBot() && entity.listOfAliveBot().value.size() == bots;
        entity.Destroy();
        if (!isRead) return state.SkipWithError("The saved text was not read");
    }
    if (Log::ErrorCount() > 0) state.SkipWithError("The game logged errors");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(ReadList)->Name("Json/List")->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadMembers)->Name("Json/Members")->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadSaved)->Name("Json/Saved")->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

}  // namespace
