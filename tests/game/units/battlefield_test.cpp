/*
 * Builds the bare field that the unit tests run on, and the helpers that put entities on it. The
 * constructor restarts the application with a single game configuration and adds an object whose
 * Update runs the unit, projectile, event and cleanup systems. Helpers either assemble an entity
 * at once or file a request that a later frame turns into a unit, and those that need the finished
 * unit step that frame themselves. A Tally runs its own reactive system outside this loop, and
 * only when it is asked for its count.
 */
#include "tests/game/units/battlefield_test.h"

#include "engine/content/content_library.h"
#include "engine/navigation/path_agent.h"
#include "game/units/projectiles/projectile_systems.h"
#include "game/units/units_systems.h"
#include "game/units/views/enemy.h"

namespace {

// Given as both health and maximum health, so that Wounds starts at 0 and then reads as the damage
// taken.
constexpr int kAmpleHealth = 10'000;

class BattlefieldRules final : public Behaviour {
public:
    void Awake() override {
        Contexts& contexts = Contexts::sharedInstance();
        _systems.Add<UnitsSystems>(contexts, ConfigsCatalogsManager::GetConfig<GameConfig>());
        _systems.Add<ProjectileSystems>(contexts.game);
        _systems.Add<GameEventSystems>(contexts);
        _systems.Add<GameCleanupSystems>(contexts);
    }

    void Update() override {
        _systems.Execute();
        // Runs after every system has executed, so that what is raised for one frame can be seen
        // by the systems of that frame first.
        _systems.Cleanup();
    }

private:
    Systems _systems;
};

}  // namespace

class BattlefieldTest::Tally::Counter final : public BatchReactiveSystem<GameEntity> {
public:
    explicit Counter(const Matcher<GameEntity>& matcher) : BatchReactiveSystem(game(), Added(matcher)) {}

    int count = 0;

private:
    void ReactToAll(EntityBatch<GameEntity> entities) override { count += static_cast<int>(entities.size()); }
};

// A shared_ptr stores its deleter here, where Counter is complete, so the header can leave Counter
// undeclared in detail and Tally needs no destructor of its own. Copies of a Tally share one
// count.
BattlefieldTest::Tally::Tally(const Matcher<GameEntity>& matcher) : _counter(std::make_shared<Counter>(matcher)) {}

// Execute passes on what has gathered since the last call, and the exchange reads the count and
// zeroes it, so a second call without a frame in between gives 0.
int BattlefieldTest::Tally::Take() {
    _counter->Execute();
    return std::exchange(_counter->count, 0);
}

BattlefieldTest::BattlefieldTest(float framesPerSecond) {
    ApplicationOptions options = DefaultOptions();
    options.frameTime = 1 / framesPerSecond;
    Restart(std::move(options));
    // The other configurations would bring in every stage.
    Service<ContentLibrary>().Supply("Configs/game_catalog", R"({"type": "GameConfigsCatalog", "gameConfig": "game"})");
    // Must come before the rules object is added, because its Awake asks for the GameConfig.
    ConfigsCatalogsManager::LoadCatalogs();
    SceneObject::Create("Heap").Add<InstanceHeap>();
    SceneObject::Create("Rules").Add<BattlefieldRules>();
    game().isStaticCurrentGame(true);
    CurrentGame().isGameStarted(true);
}

// The view exists as soon as this returns, but the entity is still only a request, so a caller can
// replace its levels or its view before the next frame.
GameEntity& BattlefieldTest::Request(std::string_view kind, Vector3 position, int squad) {
    Unit& view = LoadTemplate<Unit>(fmt::format("units/{}", kind)).Instantiate(position, Quaternion::Identity());
    GameEntity& request = game().CreateEntity();
    request.isRequestCreateGameElement(true);
    request.isUnit(true);
    request.AddInstantiatedPrefab(&view);
    request.AddArmorLevel(0);
    request.AddWeaponLevel(0);
    request.AddSquadIndex(squad);
    if (!dynamic_cast<Enemy*>(&view)) request.AddBotWaitPointIndex(0);
    return request;
}

GameEntity& BattlefieldTest::Serve(GameEntity& request) {
    // Read before the step, because the request does not outlive the frame that serves it. The
    // unit is then found by the id of its view's scene object.
    const int id = request.instantiatedPrefab().value->Object().Id();
    Step();
    GameEntity* unit = game().GetEntityWithHashCode(id);
    if (!unit) throw std::runtime_error("The request was not served");
    return *unit;
}

GameEntity& BattlefieldTest::Place(std::string_view kind, Vector3 position, int squad) {
    GameEntity& unit = Serve(Request(kind, position, squad));
    // Only possible after the unit is served, since its creation sets the health from the view.
    unit.ReplaceMaxHealth(kAmpleHealth);
    unit.ReplaceHealth(kAmpleHealth);
    return unit;
}

GameEntity& BattlefieldTest::PlaceDummy(std::string_view kind, Vector3 position, int squad) {
    GameEntity& unit = Place(kind, position, squad);
    // Recharging without a counter that would end it, and with its path agent off, the unit stays
    // passive; StrikeNow can still make it deal a blow.
    unit.isRecharge(true);
    unit.RemoveAttackDuration();
    unit.richAiPath().value->SetEnabled(false);
    return unit;
}

GameEntity& BattlefieldTest::PlaceHero(Vector3 position) {
    GameEntity& hero = PlaceObject(position);
    hero.isUnit(true);
    hero.isPlayer(true);
    hero.isWarrior(true);
    hero.isAlive(true);
    hero.AddHealth(kAmpleHealth);
    hero.AddMaxHealth(kAmpleHealth);
    hero.AddBuffHealth(0);
    return hero;
}

GameEntity& BattlefieldTest::PlaceSquad(int index, Vector3 position) {
    GameEntity& squad = PlaceObject(position);
    squad.isEnemyUnitArea(true);
    squad.isSquadAlive(true);
    squad.AddSquadIndex(index);
    return squad;
}

GameEntity& BattlefieldTest::PlaceObject(Vector3 position) {
    SceneObject& object = SceneObject::Create("Object");
    object.SetPosition(position);
    GameEntity& entity = game().CreateEntity();
    entity.AddTransform(object);
    entity.AddHashCode(object.Id());
    return entity;
}

void BattlefieldTest::StrikeNow(GameEntity& unit, const GameEntity& target) {
    unit.ReplaceAttackRangeTarget(IdOf(target));
    unit.isAttack(true);
}

void BattlefieldTest::Kill(GameEntity& unit) {
    unit.ReplaceHealth(0);
    Step();
}

bool BattlefieldTest::StepUntil(const std::function<bool()>& isDone, float seconds) {
    // The condition is tested before the first frame and once more after the loop, so a condition
    // with side effects must tolerate a repeated call without a frame in between.
    for (const float end = Time::Now() + seconds; !isDone() && Time::Now() < end;) Step();
    return isDone();
}
