#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>

#include "engine/storage/store.h"
#include "tools/playtest/temporary_folder.h"

namespace {

/// A frame's commit as in play, with a few saved texts changed: some kB of pages and their index go into the log,
/// which is folded back into the file every ten frames or so, and begins again after. With `durable`, each commit
/// waits for the disk, as that of a stage won does.
void Commit(benchmark::State& state, bool durable) {
    const Playtest::TemporaryFolder folder;
    Engine::Store store;
    store.Open(folder.Path());
    const std::string text(600, 'x');
    int frame = 0;
    for (auto _ : state) {
        for (int key = 0; key < 4; ++key)
            store.SetString(fmt::format("building {}", key), fmt::format("{}{}", text, frame));
        if (durable) store.SyncNextCommit();
        store.Commit();
        ++frame;
    }
}

}  // namespace

BENCHMARK_CAPTURE(Commit, Frame, false)->Name("Store/Commit")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Commit, Durable, true)->Name("Store/DurableCommit")->Unit(benchmark::kMicrosecond);
