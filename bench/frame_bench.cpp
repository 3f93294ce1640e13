#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "engine/content/content_library.h"
#include "engine/navigation/navigation.h"
#include "game/economy/coins/money_view.h"
#include "game/units/unit_queries.h"
#include "game/units/views/enemy.h"
#include "tools/playtest/headless_game.h"

namespace {

/// The shipped game, on an empty save in memory and without its tutorial, just after play has begun.
class RunningGame : public Playtest::HeadlessGame {
public:
    RunningGame() : HeadlessGame({.contentFolder = CONTENT_FOLDER, .printLevel = LogLevel::Warning}) {
        Service<ContentLibrary>().Amend("Configs/values/tutorial", R"({"skipTutorial": true})");
        if (!Boot()) throw std::runtime_error("The game did not start");
        StepSeconds(3);
        Contexts::sharedInstance().state.appStateEntity()->transitionGame(true);
        StepSeconds(1);
    }

    static GameContext& game() { return Contexts::sharedInstance().game; }
};

/// The health that both armies have left, summed.
std::int64_t TroopsHealth() {
    std::int64_t total = 0;
    for (const GameEntity& unit : RunningGame::game().GetGroup(Units::LivingTroops())) total += unit.health().value;
    return total;
}

/// A figure measured on a game that is throwing errors would mean nothing. The units still standing and the damage
/// dealt in a frame show what was measured: a battle is one only while its units keep hitting each other.
void MeasureFrames(benchmark::State& state, RunningGame& running) {
    const std::int64_t healthBefore = TroopsHealth();
    for ([[maybe_unused]] auto iteration : state) running.Step();
    if (Log::ErrorCount() > 0) state.SkipWithError("The game logged errors");
    state.counters["units"] = RunningGame::game().GetGroup(Units::LivingTroops()).count();
    state.counters["damage"] =
        benchmark::Counter(static_cast<double>(healthBefore - TroopsHealth()), benchmark::Counter::kAvgIterations);
}

/// Opens every building as if the hero had reached the level for it, and buys it.
void BuildTheBase(RunningGame& running) {
    GameGroup& buildings =
        RunningGame::game().GetGroup(GameMatcher::AllOf(GameMatcher::Build(), GameMatcher::BuildPurchased()));
    for (GameEntity& building : buildings) {
        building.ReplaceActive(true);
        building.ReplaceBuildHide(false);
        building.ReplaceBuildPurchased(true);
        building.isBuildPurchase(true);
    }
    running.StepSeconds(60);
}

void Idle(benchmark::State& state) {
    RunningGame running;
    BuildTheBase(running);
    MeasureFrames(state, running);
}

constexpr std::array kAllies = {"ally_warrior", "ally_warrior", "ally_warrior", "ally_warrior",
                                "ally_warrior", "ally_warrior", "ally_warrior", "ally_warrior",
                                "ally_warrior", "ally_warrior", "ally_warrior", "stone_giant"};
constexpr std::array kEnemies = {"enemy_warrior", "enemy_warrior", "enemy_archer",  "enemy_warrior",
                                 "beetle",        "alchemist",     "enemy_warrior", "enemy_archer",
                                 "beetle",        "bat",           "enemy_warrior", "ogre"};
constexpr Vector3 kFront{0, 0, 17};

void RequestUnit(const char* kind, Vector3 position) {
    Unit& view = LoadTemplate<Unit>(fmt::format("units/{}", kind)).Instantiate(position, Quaternion::Identity());
    GameEntity& request = RunningGame::game().CreateEntity();
    request.isRequestCreateGameElement(true);
    request.isUnit(true);
    request.AddInstantiatedPrefab(&view);
    request.AddArmorLevel(1);
    request.AddWeaponLevel(1);
    request.AddSquadIndex(0);
    request.AddIndex(0);
    if (!dynamic_cast<Enemy*>(&view)) request.AddBotWaitPointIndex(0);
}

constexpr float kSpacing = 1.1f;
/// The smaller armies stand 17 files wide, and one too big to stand square in that width in a square block.
constexpr int kFewestFiles = 17;
constexpr int kLargestArmy = 2500;

int FilesOf(int armySize) {
    return std::max(kFewestFiles, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(armySize)))));
}

/// The middle of a field of the benchmark's own beside the island, whose outer walls would cut through it.
constexpr Vector3 kFieldFront{60, 0, kFront.z};

/// Lays the field as the stages lay their ground, wide enough for the largest battle with room to spare.
void LayBattlefield() {
    constexpr float kMargin = 15;
    const float side = static_cast<float>(FilesOf(kLargestArmy)) * kSpacing;
    SceneObject& ground = LoadTemplate("world/land").Instantiate(kFieldFront, Quaternion::Identity());
    ground.SetLocalScale({side + 2 * kMargin, 1, 2 * (side + kMargin)});
}

bool IsWalkable(Vector3 point) {
    return Distance(Service<Navigation>().NearestWalkable(point), point) < 0.01f;
}

/// Replaces the stage's enemies with two armies too tough to die, face to face across `front`, and lets them get to
/// grips. Gives the number of units that were put where no one can walk.
int StageBattle(RunningGame& running, int unitCount, Vector3 front) {
    GameContext& game = RunningGame::game();
    for (GameEntity& enemy : game.GetGroup(GameMatcher::Enemy())) enemy.Destroy();

    const int armySize = unitCount / 2;
    const int files = FilesOf(armySize);
    int offGround = 0;
    for (int i = 0; i < armySize; ++i) {
        const int file = i % files - files / 2;
        const int rank = i / files + 1;
        const float x = static_cast<float>(file) * kSpacing;
        const float z = static_cast<float>(rank) * kSpacing;
        const Vector3 ally = front + Vector3{x, 0, -z}, enemy = front + Vector3{x, 0, z};
        offGround += static_cast<int>(!IsWalkable(ally)) + static_cast<int>(!IsWalkable(enemy));
        RequestUnit(kAllies[static_cast<std::size_t>(i) % kAllies.size()], ally);
        RequestUnit(kEnemies[static_cast<std::size_t>(i) % kEnemies.size()], enemy);
    }
    running.Step();

    for (GameEntity& unit : game.GetGroup(Units::LivingTroops())) {
        constexpr int kAmpleHealth = 1'000'000'000;
        unit.ReplaceMaxHealth(kAmpleHealth);
        unit.ReplaceHealth(kAmpleHealth);
        if (unit.isEnemy()) unit.ReplaceDefenceArea(front.z);
        if (unit.isBot()) unit.ReplaceAgroRangeSquadIndexTarget(0);
    }
    game.CreateEntity().isBattleStart(true);
    // Until spent projectiles are released as fast as new ones come.
    running.StepSeconds(15);
    return offGround;
}

/// Every battle is fought on the same field, at the same spacing: a battle of units standing where no one can walk
/// is not one the game can have.
void Battle(benchmark::State& state) {
    RunningGame running;
    LayBattlefield();
    if (StageBattle(running, static_cast<int>(state.range(0)), kFieldFront) > 0) {
        return state.SkipWithError("Some units stood where no one can walk");
    }
    MeasureFrames(state, running);
}

/// Lays coins out in rows on the ground, in front of the camera, with silver and gold taking turns.
void ScatterCoins(int count, Vector3 centre) {
    constexpr int kPerRow = 20;
    constexpr float kSpacing = 0.5f;
    const Template<MoneyView> silver = LoadTemplate<MoneyView>("economy/silver_coin");
    const Template<MoneyView> gold = LoadTemplate<MoneyView>("economy/gold_coin");
    constexpr int kFirstColumn = -kPerRow / 2;
    for (int i = 0; i < count; ++i) {
        const int column = kFirstColumn + i % kPerRow;
        const int row = i / kPerRow;
        const float x = static_cast<float>(column) * kSpacing;
        const float z = static_cast<float>(row) * kSpacing;
        (i % 2 == 0 ? silver : gold).Instantiate(centre + Vector3{x, 0, z}, Quaternion::Identity());
    }
}

/// The camera follows the hero, who is put in the thick of it and kept from harm, with coins strewn at his feet.
void DrawBattle(benchmark::State& state) {
    RunningGame running;
    GameEntity& hero = *RunningGame::game().GetGroup(GameMatcher::Player()).First();
    hero.isInvulnerable(true);
    hero.transform().value->SetPosition(kFront - Vector3::Forward() * 3.0f);
    StageBattle(running, 50, kFront);
    constexpr int kCoins = 200;
    ScatterCoins(kCoins, kFront - Vector3::Forward() * 6.0f);
    running.Step();

    Renderer& renderer = running.GetRenderer();
    const RenderStats stats = renderer.Draw();
    renderer.Finish();
    for ([[maybe_unused]] auto iteration : state) {
        renderer.Draw();
        renderer.Finish();
    }
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["units"] = RunningGame::game().GetGroup(Units::LivingTroops()).count();
}

/// From a started application to the main scene standing: the boot scene's few frames, and the one that loads "Main".
void LoadMain(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        Playtest::HeadlessGame game({.contentFolder = CONTENT_FOLDER, .printLevel = LogLevel::Warning});
        const auto start = std::chrono::steady_clock::now();
        if (!game.Boot()) return state.SkipWithError("The game did not start");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

}  // namespace

BENCHMARK(LoadMain)->Name("Load/Main")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(Idle)->Name("Frame/Idle")->Unit(benchmark::kMicrosecond);
BENCHMARK(Battle)->Name("Frame/Battle")->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawBattle)->Name("Draw/Battle")->Unit(benchmark::kMillisecond)->UseRealTime();
