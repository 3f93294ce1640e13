/*
 * Measures frames of the entity system under two loads of 1000 entities: timers that stay and are
 * replaced in place, and hits that are made, summed and destroyed within one frame. Each benchmark
 * owns a fresh context and hands its frame as a lambda to `MeasureFrames`, which warms it up,
 * times it and counts allocations.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/allocation_count.h"
#include "game/core/entities.h"

namespace {

constexpr int kEntities = 1000;
constexpr int kWarmUpFrames = 3;
constexpr float kFrameTime = 1.0f / 60.0f;

class CountdownSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CountdownSystem(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::TimerForChestSpawn())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.hasTimerForChestSpawn(); }
    void React(GameEntity& timer) override {
        timer.ReplaceTimerForChestSpawn(timer.timerForChestSpawn().value - kFrameTime);
    }
};

class HitSystem final : public ReactiveSystem<GameEntity> {
public:
    HitSystem(GameContext& game, std::int64_t& total)
        : ReactiveSystem(game, Added(GameMatcher::Hit())), _total(total) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.hasDamage() && entity.hasHitTargetId(); }
    void React(GameEntity& hit) override {
        // A frame adds each index from 0 to 999 twice, which is 999,000, so a 32-bit sum would
        // overflow after some 2,150 frames.
        _total += hit.damage().value + hit.hitTargetId().value;
        hit.Destroy();
    }

    std::int64_t& _total;
};

/// Times `frame` once its buffers have grown, and reports the time of one entity and the allocations of all frames.
void MeasureFrames(benchmark::State& state, const auto& frame) {
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCount();
        frame();
        // Summed over the whole run and reported undivided, so even a single allocation in one
        // frame shows.
        allocations += AllocationCount() - before;
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
    state.counters["allocations"] = static_cast<double>(allocations);
    // The inverted rate gives seconds per entity: a frame of 50 µs over 1000 entities reads as 50
    // ns.
    state.counters["per_item"] =
        benchmark::Counter(kEntities, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Countdown(benchmark::State& state) {
    GameContext game;
    CountdownSystem countdown(game);
    for (int i = 0; i < kEntities; ++i) game.CreateEntity().AddTimerForChestSpawn(static_cast<float>(i));
    MeasureFrames(state, [&] { countdown.Execute(); });
}

void Request(benchmark::State& state) {
    GameContext game;
    std::int64_t total = 0;
    HitSystem hits(game, total);
    MeasureFrames(state, [&] {
        for (int i = 0; i < kEntities; ++i) {
            GameEntity& hit = game.CreateEntity();
            hit.isHit(true);
            hit.AddDamage(i);
            hit.AddHitTargetId(i);
        }
        hits.Execute();
        // Part of the timed frame, so that the cost of a hit includes what follows its
        // destruction.
        game.RecycleEntities();
    });
    benchmark::DoNotOptimize(total);
}

BENCHMARK(Countdown)->Name("Ecs/Countdown");
BENCHMARK(Request)->Name("Ecs/Request");

}  // namespace
