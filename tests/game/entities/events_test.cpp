/*
 * Checks how changes to components are passed on to the listeners stored on entities. A change is
 * merely collected; listeners are called when the event systems execute, with the value of that
 * moment. Each View writes its calls to one shared log, and Dispatch runs the systems once and
 * takes the log, leaving it empty for the next round. Expected entries read as name, event,
 * creation index and value, so "a Health#0=4" means that `a` heard of health 4 on entity 0.
 */
#include "tests/game/entities/entities_fixture.h"

namespace {

using Calls = std::vector<std::string>;

class View final : public Trackable,
                   public IHealthListener,
                   public IMaxHealthListener,
                   public IAliveListener,
                   public IAnyAliveBotsCountListener {
public:
    View(std::string name, Calls& calls) : _name(std::move(name)), _calls(calls) {}

    void OnHealth(GameEntity& entity, int value) override { Note("Health", entity, value); }
    void OnMaxHealth(GameEntity& entity, int value) override { Note("MaxHealth", entity, value); }
    // A flag has no value to pass on, so 1 stands in the log for it.
    void OnAlive(GameEntity& entity) override { Note("Alive", entity, 1); }
    void OnAnyAliveBotsCount(GameEntity& entity, int value) override { Note("Bots", entity, value); }

    /// Runs after the next call only.
    std::function<void()> once;

private:
    void Note(const char* event, const GameEntity& entity, int value) {
        _calls.push_back(fmt::format("{} {}#{}={}", _name, event, entity.creationIndex(), value));
        // The call is logged first, so it shows even if the action throws. The exchange empties
        // `once` before running it, so the action cannot run twice and may set a new one.
        if (once) std::exchange(once, nullptr)();
    }

    std::string _name;
    Calls& _calls;
};

class EventsTest : public EntitiesFixture {
protected:
    Calls Dispatch() {
        events.Execute();
        return std::exchange(calls, {});
    }

    // Made before any test changes an entity, so that it collects all those changes. The views
    // keep a reference to `calls`, which is therefore declared ahead of them.
    GameEventSystems events{contexts};
    Calls calls;
    View a{"a", calls};
    View b{"b", calls};
    GameEntity& unit = NewUnit();
};

TEST_F(EventsTest, ListenersHearTheLastValuesInAlphabeticalOrder) {
    unit.AddMaxHealth(9);
    unit.AddHealth(9);
    unit.ReplaceHealth(4);
    unit.AddAliveBotsCount(3);
    unit.isAlive(true);
    // Subscribing after the changes is early enough, as listeners are looked up during the
    // dispatch. The order heard follows the component names, with AnyAliveBotsCount second, not
    // the order of changes or subscriptions. Health went from 9 to 4 and is heard once, as 4.
    unit.AddMaxHealthListener(a);
    unit.AddHealthListener(a);
    unit.AddAnyAliveBotsCountListener(a);
    unit.AddAliveListener(a);
    EXPECT_EQ(Dispatch(), (Calls{"a Alive#0=1", "a Bots#0=3", "a Health#0=4", "a MaxHealth#0=9"}));

    unit.isAlive(false);
    unit.ReplaceHealth(3);
    unit.RemoveHealth();
    EXPECT_EQ(Dispatch(), Calls{}) << "a removal calls nobody";
}

TEST_F(EventsTest, ADispatchUsesCopiesOfTheListenersAndTheValue) {
    unit.AddHealthListener(a);
    unit.AddHealthListener(b);
    // Removes `b`, adds `a` a second time and changes the value, all in the middle of a round.
    // That round still calls `b` and still passes 1; the next calls `a` twice with 2.
    a.once = [&] {
        unit.RemoveHealthListener(b);
        unit.AddHealthListener(a);
        unit.ReplaceHealth(2);
    };
    unit.AddHealth(1);
    EXPECT_EQ(Dispatch(), (Calls{"a Health#0=1", "b Health#0=1"}));
    EXPECT_EQ(Dispatch(), (Calls{"a Health#0=2", "a Health#0=2"}));
}

TEST_F(EventsTest, StrippedEntitiesAndDeadListenersAreSkipped) {
    auto doomed = std::make_unique<View>("doomed", calls);
    GameEntity& other = NewUnit();
    unit.AddHealthListener(a);
    unit.AddHealthListener(*doomed);
    unit.AddHealthListener(b);
    other.AddHealthListener(b);
    // Runs before the other calls are made: the deleted listener is passed over, and so is the
    // destroyed entity, whose pending change would have called `b` again.
    a.once = [&] {
        doomed.reset();
        other.Destroy();
    };
    unit.AddHealth(1);
    other.AddHealth(1);
    EXPECT_EQ(Dispatch(), (Calls{"a Health#0=1", "b Health#0=1"}));
}

TEST_F(EventsTest, AnAnyEventReachesEveryHolderWithTheChangedEntity) {
    GameEntity& holder = game.CreateEntity();
    game.CreateEntity().AddAnyAliveBotsCountListener(a);
    holder.AddAnyAliveBotsCountListener(b);
    holder.AddAliveBotsCount(5);
    unit.AddAliveBotsCount(6);
    // Both holders hear of both changes, and the entity passed is the one that changed, not the
    // one holding the listener.
    EXPECT_EQ(Dispatch(), (Calls{"a Bots#1=5", "b Bots#1=5", "a Bots#0=6", "b Bots#0=6"}));

    // The holder of `b` is gone before its turn in the same round, so `b` is not called.
    a.once = [&] { holder.Destroy(); };
    unit.ReplaceAliveBotsCount(7);
    EXPECT_EQ(Dispatch(), Calls{"a Bots#0=7"});
}

TEST_F(EventsTest, ACallbackThatThrowsLeavesNothingForTheNextDispatch) {
    unit.AddHealthListener(a);
    unit.AddHealthListener(b);
    a.once = [] { throw std::runtime_error("broken view"); };
    unit.AddHealth(1);
    // The round stops at `a`, before `b` is reached. The next one must not resume it, so `b` hears
    // 2 and never 1. The first entry in the log below is from this broken round, as its log was
    // not taken.
    EXPECT_THROW(events.Execute(), std::runtime_error);
    unit.ReplaceHealth(2);
    EXPECT_EQ(Dispatch(), (Calls{"a Health#0=1", "a Health#0=2", "b Health#0=2"}));
}

TEST_F(EventsTest, TheListenerComponentGoesWithItsLastListener) {
    EXPECT_THAT([&] { unit.RemoveHealthListener(a); }, FailsWith("HealthListener"));
    // A listener added twice is held twice, and a removal takes out one of them. Removing `b`,
    // which is not in the list, changes nothing.
    unit.AddHealthListener(a);
    unit.AddHealthListener(a);
    unit.RemoveHealthListener(a);
    unit.RemoveHealthListener(b);
    EXPECT_EQ(unit.healthListener().value.size(), 1U);
    // The `false` keeps the component with an empty list; by default it is removed along with its
    // last listener.
    unit.RemoveHealthListener(a, false);
    EXPECT_TRUE(unit.healthListener().value.empty());
    unit.AddHealthListener(b);
    unit.RemoveHealthListener(b);
    EXPECT_FALSE(unit.hasHealthListener());
}

TEST_F(EventsTest, AListOfListenersIsCopiedWholeAndAGoneOneIsNotKept) {
    View c{"c", calls};
    GameEntity& other = NewUnit();
    other.AddHealthListener(b);
    other.AddHealthListener(c);
    other.AddHealthListener(a);
    unit.AddHealthListener(a);
    // Replaces the list instead of adding to it, so `a` is called once, in the copied order b, c,
    // a. Emptying the source afterwards does not affect the copy.
    unit.ReplaceHealthListener(other.healthListener().value);
    other.ReplaceHealthListener(ListenerList<IHealthListener>{});
    other.AddHealthListener(c);
    unit.AddHealth(1);
    other.AddHealth(2);
    EXPECT_EQ(Dispatch(), (Calls{"b Health#0=1", "c Health#0=1", "a Health#0=1", "c Health#1=2"}));

    auto gone = std::make_unique<View>("gone", calls);
    const Listener<IHealthListener> stale(gone.get());
    gone.reset();
    // The view behind this handle is already gone, so adding it leaves just `c` in the list.
    other.AddHealthListener(stale);
    EXPECT_EQ(other.healthListener().value.size(), 1U);
}

TEST_F(EventsTest, ARecycledEntityHasNoneOfItsOldListeners) {
    unit.AddHealthListener(a);
    unit.Destroy();
    Step();
    GameEntity& recycled = game.CreateEntity();
    // Makes sure that the object really is the reused one; otherwise the test would prove nothing.
    ASSERT_EQ(&recycled, &unit);
    recycled.AddHealthListener(b);
    recycled.AddHealth(1);
    EXPECT_EQ(Dispatch(), Calls{"b Health#1=1"});
}

}  // namespace
