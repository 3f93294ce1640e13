#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "engine/content/content_node.h"

namespace {

/// A stage's list of that many placed objects, each as the stages write them.
std::string StageOf(int objects) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < objects; ++i) {
        if (i > 0) text += ',';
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

BENCHMARK(ReadList)->Name("Json/List")->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadMembers)->Name("Json/Members")->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

}  // namespace
