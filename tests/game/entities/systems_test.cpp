/*
 * Checks reactive systems and the groups of systems that run them. A system collects entities as
 * their components change, then on Execute filters the whole collection and reacts to what is
 * left. What it collects while reacting waits for its next turn, and what it has collected is kept
 * from reuse until then. Probe records what reaches React, and Announcer logs each pass by name so
 * that the order across a tree can be compared.
 */
#include <fmt/format.h>

#include "tests/game/entities/entities_fixture.h"

namespace {

using M = GameMatcher;

/// Notes what it is given, and passes each entity on to `react`.
class Probe final : public ReactiveSystem<GameEntity> {
public:
    Probe(GameContext& game, std::initializer_list<Trigger<GameEntity>> triggers) : ReactiveSystem(game, triggers) {}

    // Runs one turn and returns the creation indices it reacted to, leaving the record empty for
    // the next.
    std::vector<int> Turn() {
        Execute();
        return std::exchange(_seen, {});
    }

    std::function<bool(const GameEntity&)> filter;
    std::function<void(GameEntity&)> react;

private:
    // With no filter set, all collected entities go through.
    bool Filter(const GameEntity& entity) const override { return !filter || filter(entity); }
    void React(GameEntity& entity) override {
        _seen.push_back(entity.creationIndex());
        if (react) react(entity);
    }

    std::vector<int> _seen;
};

using SystemsTest = EntitiesFixture;

TEST_F(SystemsTest, EntitiesComeOnceInOrderOfFirstChangeAndAnEqualValueCounts) {
    GameEntity& a = game.CreateEntity();
    GameEntity& b = game.CreateEntity();
    a.AddHealth(1);
    Probe probe(game, {Added(M::Health()), Added(M::Alive())});
    EXPECT_EQ(probe.Turn(), Ids{}) << "changes before its construction are not seen";

    // `b` changes first and comes first, although it was created later, and its second change does
    // not list it again. Giving `a` the same health still counts as a change.
    b.isAlive(true);
    a.ReplaceHealth(1);
    b.AddHealth(2);
    EXPECT_EQ(probe.Turn(), (Ids{1, 0}));

    // Setting a flag that is already set is no change, and a removal does not concern a trigger
    // for additions.
    b.isAlive(true);
    a.RemoveHealth();
    EXPECT_EQ(probe.Turn(), Ids{});
}

TEST_F(SystemsTest, ADestroyedRequestIsStillDeliveredAFrameLater) {
    Probe probe(game, {Added(M::BattleStart())});
    GameCleanupSystems cleanup(contexts);
    GameEntity& request = game.CreateEntity();
    request.isBattleStart(true);
    // Cleanup destroys the request before the probe has had its turn. The collector's hold keeps
    // the object from being reused, so the probe still gets the right entity.
    cleanup.Cleanup();
    Step();
    ASSERT_FALSE(request.isEnabled());
    EXPECT_NE(&game.CreateEntity(), &request);

    EXPECT_EQ(probe.Turn(), Ids{0});
    Step();
    EXPECT_EQ(&game.CreateEntity(), &request) << "the collector let go of it";
}

TEST_F(SystemsTest, ACountdownTakesOneStepATurn) {
    Probe countdown(game, {Added(M::Health())});
    countdown.filter = [](const GameEntity& entity) { return entity.health().value > 0; };
    // The replacement is collected again for the next turn, which is what keeps the countdown
    // going without a loop. It runs 2, 1, 0, and then the filter stops it.
    countdown.react = [](GameEntity& entity) { entity.ReplaceHealth(entity.health().value - 1); };
    GameEntity& timer = game.CreateEntity();
    timer.AddHealth(2);
    for (const int expected : {1, 0, 0}) {
        countdown.Turn();
        EXPECT_EQ(timer.health().value, expected);
    }
}

TEST_F(SystemsTest, AllAreFilteredBeforeAnyIsActedOn) {
    Probe probe(game, {Added(M::Unit())});
    NewUnit();
    GameEntity& second = NewUnit();
    probe.filter = [](const GameEntity& entity) { return entity.isUnit(); };
    // Reacting to the first entity makes the second one fail the filter, but it has already passed
    // and is still delivered.
    probe.react = [&](GameEntity&) { second.isUnit(false); };
    EXPECT_EQ(probe.Turn(), (Ids{0, 1}));
}

TEST_F(SystemsTest, ACompoundTriggerFiresForEachOfItsComponentsWhileItMatches) {
    Probe anyOf(game, {Added(M::AnyOf(M::Bot(), M::Enemy()))});
    Probe allOf(game, {Added(M::AllOf(M::Bot(), M::Health()))});
    GameEntity& entity = game.CreateEntity();
    // Gives the number of entities delivered by the two probes, each of which starts empty again
    // afterwards.
    const auto turns = [&] { return std::pair(anyOf.Turn().size(), allOf.Turn().size()); };

    entity.AddHealth(1);
    entity.ReplaceHealth(2);
    EXPECT_THAT(turns(), testing::Pair(0, 0));
    entity.isBot(true);
    EXPECT_THAT(turns(), testing::Pair(1, 1));
    // Already matching through Bot, the entity is reported again because Enemy is one of the named
    // components. The other probe does not name Enemy and stays quiet.
    entity.isEnemy(true);
    EXPECT_THAT(turns(), testing::Pair(1, 0));
    entity.ReplaceHealth(2);
    EXPECT_THAT(turns(), testing::Pair(0, 1));
    entity.isEnemy(false);
    EXPECT_THAT(turns(), testing::Pair(0, 0));
}

TEST_F(SystemsTest, RemovedFiresOnLeavingAndNeverOnReplacement) {
    Probe removed(game, {Removed(M::Health())});
    Probe either(game, {AddedOrRemoved(M::Health())});
    Probe notAlive(game, {Added(M::AllOf(M::Health()).NoneOf(M::Alive()))});
    GameEntity& a = game.CreateEntity();
    GameEntity& b = game.CreateEntity();
    // Alive comes before the health, so at no time does `b` match the trigger that excludes it.
    b.isAlive(true);
    b.AddHealth(1);
    a.AddHealth(1);
    a.ReplaceHealth(2);
    EXPECT_EQ(removed.Turn(), Ids{});
    EXPECT_EQ(either.Turn(), (Ids{1, 0}));
    EXPECT_EQ(notAlive.Turn(), Ids{0});

    a.RemoveHealth();
    // Destruction counts as losing Health, so both probes that watch removals report `b`.
    b.Destroy();
    EXPECT_EQ(removed.Turn(), (Ids{0, 1}));
    EXPECT_EQ(either.Turn(), (Ids{0, 1}));
    EXPECT_EQ(notAlive.Turn(), Ids{}) << "being destroyed is not losing Alive";
}

TEST_F(SystemsTest, ATurnThatThrowsIsNotRepeated) {
    Probe probe(game, {Added(M::Unit())});
    // Reads a component that the unit lacks, so the reaction throws. The collection must be given
    // up even so, or the same entity would break every later turn.
    probe.react = [](GameEntity& entity) { entity.health(); };
    NewUnit();
    EXPECT_THROW(probe.Execute(), EntityError);
    EXPECT_NO_THROW(probe.Execute());
}

TEST_F(SystemsTest, AFilterThatThrowsLetsGoOfTheWholeTurn) {
    Probe probe(game, {Added(M::Unit())});
    GameEntity& first = NewUnit();
    GameEntity& second = NewUnit();
    probe.filter = [](const GameEntity& /*entity*/) -> bool { throw std::runtime_error("broken filter"); };
    // The throw comes at the first entity, before the second has been looked at, yet both must be
    // released.
    EXPECT_THROW(probe.Execute(), std::runtime_error);

    probe.filter = nullptr;
    // Only the second unit is changed again, so the first would show up below if it had been left
    // over from the failed turn.
    second.isUnit(false);
    second.isUnit(true);
    EXPECT_EQ(probe.Turn(), Ids{1}) << "collected afresh";
    first.Destroy();
    second.Destroy();
    Step();
    EXPECT_THAT((std::vector{&game.CreateEntity(), &game.CreateEntity()}),
                testing::UnorderedElementsAre(&first, &second))
        << "held no longer";
}

TEST_F(SystemsTest, SystemsAndContextsMayEndInEitherOrder) {
    for (const Trigger<GameEntity>& trigger : {Added(M::Unit()), Added(M::Health()), AddedOrRemoved(M::Health())}) {
        // Ends a probe while the context lives on. The changes made below would reach it if it
        // were still subscribed.
        std::make_unique<Probe>(game, std::initializer_list<Trigger<GameEntity>>{trigger}).reset();
    }
    Probe survivor(game, {AddedOrRemoved(M::Unit()), Added(M::Health())});
    GameEntity& unit = NewUnit();
    unit.AddHealth(1);
    survivor.Turn();
    unit.ReplaceHealth(2);
    EXPECT_EQ(survivor.Turn(), Ids{0}) << "a replacement reaches only the living";
    // Leaves a change collected but not delivered, so the restart finds the survivor still holding
    // an entity.
    unit.ReplaceHealth(3);
    Restart(DefaultOptions());
    EXPECT_EQ(survivor.Turn(), Ids{});
}

TEST_F(SystemsTest, CleanupTakesOneFrameComponentsAndLeavesTheRest) {
    GameCleanupSystems cleanup(contexts);
    GameEntity& unit = NewUnit();
    unit.isDeath(true);
    unit.AddAiPathSetDestination({});
    GameEntity& request = game.CreateEntity();
    // Both components last one frame, and the request goes with them. Handling the second must
    // cope with an entity that the first has already destroyed.
    request.isBattleStart(true);
    request.isBattleEnd(true);
    cleanup.Cleanup();
    EXPECT_EQ(unit.ToString(), "Game entity 0 (Unit)");
    EXPECT_EQ(game.count(), 1);
}

/// Overrides its passes privately, one of them beside its reaction.
class Announcer final : public BatchReactiveSystem<GameEntity> {
public:
    Announcer(GameContext& game, std::string name, std::string& log,
              const Trigger<GameEntity>& trigger = Added(M::Unit()))
        : BatchReactiveSystem(game, trigger), _name(std::move(name)), _log(log) {}

private:
    // The overrides are private, so these passes can be reached just through the base class, as a
    // group of systems does it.
    void Initialize() override { _log += _name + ":start "; }
    void ReactToAll(EntityBatch<GameEntity> units) override { _log += fmt::format("{}:{} ", _name, units.size()); }
    void TearDown() override { _log += _name + ":end "; }

    std::string _name;
    std::string& _log;
};

// A nested group of two, which shows whether a pass goes down into it before moving on to the next
// sibling.
struct Pair final : Feature {
    Pair(GameContext& game, std::string& log) { Add<Announcer>(game, "b", log).Add<Announcer>(game, "c", log); }
};

TEST_F(SystemsTest, PassesWalkTheTreeDepthFirst) {
    std::string log;
    Systems root;
    root.Add<Announcer>(game, "a", log).Add<Pair>(game, log).Add<Announcer>(game, "d", log);
    root.Initialize();
    // Nothing has been collected yet, so this pass adds nothing to the log; an empty batch would
    // show as ":0".
    root.Execute();
    NewUnit();
    NewUnit();
    root.Execute();
    root.Cleanup();
    root.TearDown();
    EXPECT_EQ(log, "a:start b:start c:start d:start a:2 b:2 c:2 d:2 a:end b:end c:end d:end ");
}

/// Gives each new unit health.
class Healer final : public ReactiveSystem<GameEntity> {
public:
    explicit Healer(GameContext& game) : ReactiveSystem(game, Added(M::Unit())) {}

private:
    void React(GameEntity& unit) override { unit.AddHealth(1); }
};

TEST_F(SystemsTest, AGroupPassesOverSystemsThatHaveCollectedNothingAndNoOther) {
    std::string log;
    Systems root;
    // The announcer stands ahead of the healer, so when the healer adds health its turn in that
    // pass is already over.
    root.Add<Announcer>(game, "before", log, Added(M::Health())).Add<Healer>(game);
    root.Initialize();
    // Drops the entries of Initialize, so that what follows comes from Execute alone.
    log.clear();
    root.Execute();
    EXPECT_EQ(log, "");
    NewUnit();
    // Enough of them, added late, for the group's record of what each has collected to move as it grows, while the
    // healer holds the new unit.
    std::string after;
    // Added after Initialize, so none of them logs a start. Each must report the one healed unit,
    // as in "0:1 1:1 ", in the order added.
    for (int i = 0; i < 40; ++i) {
        root.Add<Announcer>(game, fmt::format("{}", i), log, Added(M::Health()));
        after += fmt::format("{}:1 ", i);
    }
    root.Execute();
    EXPECT_EQ(log, after) << "a change made in the pass reaches the systems after it in the same pass";
    log.clear();
    root.Execute();
    EXPECT_EQ(log, "before:1 ") << "and those before it in the next";
    log.clear();
    root.Execute();
    EXPECT_EQ(log, "");
}

}  // namespace
