/*
 * Checks which entities a group holds, in what order, and what a loop over it sees. Groups are
 * kept up to date as components change, and the context returns the same group for equal matchers.
 * The order matters to callers, so the tests compare lists of creation indices, which do not
 * repeat even when an entity object is reused.
 */
#include "tests/game/entities/entities_fixture.h"

namespace {

using GroupTest = EntitiesFixture;
using M = GameMatcher;

TEST_F(GroupTest, AJoinerTakesThePlaceMostRecentlyFreed) {
    GameGroup& units = game.GetGroup(M::Unit());
    for (int i = 0; i < 5; ++i) NewUnit();
    const std::vector<GameEntity*> first = units.GetEntities();
    first[0]->Destroy();
    // Losing the component frees a place just as destruction does. Places 0 and 3 are now free,
    // the latter most recently, so of the joiners 5 takes place 3, 6 takes place 0 and 7 goes to
    // the end.
    first[3]->isUnit(false);
    EXPECT_EQ(IdsOf(units), (Ids{1, 2, 4}));
    EXPECT_EQ(units.First(), first[1]);

    for (int i = 0; i < 3; ++i) NewUnit();
    EXPECT_EQ(IdsOf(units), (Ids{6, 1, 2, 5, 4, 7}));

    for (GameEntity& unit : units) unit.Destroy();
    for (int i = 0; i < 3; ++i) NewUnit();
    EXPECT_EQ(IdsOf(units), (Ids{8, 9, 10})) << "an emptied group starts afresh";
}

TEST_F(GroupTest, MembershipFollowsAllThreeClauses) {
    GameGroup& group = game.GetGroup(M::AllOf(M::Unit(), M::Health()).AnyOf(M::Bot(), M::Enemy()).NoneOf(M::Player()));
    GameEntity& unit = NewUnit();
    unit.AddHealth(0);
    EXPECT_FALSE(group.Contains(unit));
    unit.isBot(true);
    // Matching two of the alternatives makes one membership, and it lasts while either remains.
    unit.isEnemy(true);
    EXPECT_EQ(group.count(), 1);
    unit.isBot(false);
    EXPECT_TRUE(group.Contains(unit));
    unit.isPlayer(true);
    EXPECT_FALSE(group.Contains(unit));
    unit.isPlayer(false);
    EXPECT_EQ(group.GetSingleEntity(), &unit);
    unit.RemoveHealth();
    EXPECT_TRUE(group.empty());
}

TEST_F(GroupTest, EqualMatchersShareAGroupAndALateOneIsFilledOldestFirst) {
    NewUnit().Destroy();
    NewUnit().isAlive(true);
    NewUnit();
    // Lets the destroyed object be reused for entity 3. A late group must go by age and not by
    // storage, or 3 would come before 1.
    Step();
    NewUnit().isAlive(true);

    GameGroup& living = game.GetGroup(M::AllOf(M::Unit(), M::Alive()));
    EXPECT_EQ(IdsOf(living), (Ids{1, 3}));
    // The order in which components are named makes no difference to equality.
    EXPECT_EQ(&game.GetGroup(M::AllOf(GameComponentsLookup::Alive, GameComponentsLookup::Unit)), &living);
    EXPECT_EQ(IdsOf(game.GetGroup(M::AnyOf(M::Unit(), M::Alive()))), (Ids{1, 2, 3}));
    EXPECT_THAT([] { M::AllOf(M::AllOf(M::Unit(), M::Alive())); }, FailsWith("exactly one component"));
}

TEST_F(GroupTest, ALoopWalksASnapshotWhileQueriesSeeThePresent) {
    GameGroup& units = game.GetGroup(M::Unit());
    for (int i = 0; i < 3; ++i) NewUnit();
    Ids visited;
    std::vector<Ids> seenInside;
    for (GameEntity& unit : units) {
        visited.push_back(unit.creationIndex());
        // Entity 2 is destroyed in the first turn and its place goes to 3. The loop still visits 2
        // and none of the newcomers, while IdsOf, called inside it, gives the present members.
        if (GameEntity* last = units.Find([](const GameEntity& e) { return e.creationIndex() == 2; })) last->Destroy();
        NewUnit();
        seenInside.push_back(IdsOf(units));
    }
    EXPECT_EQ(visited, (Ids{0, 1, 2}));
    EXPECT_THAT(seenInside, testing::ElementsAre(Ids{0, 1, 3}, Ids{0, 1, 3, 4}, Ids{0, 1, 3, 4, 5}));
    EXPECT_EQ(std::ranges::count_if(units, [](const GameEntity& e) { return e.creationIndex() > 2; }), 3);
}

}  // namespace
