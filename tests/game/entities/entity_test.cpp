/*
 * Pins down the life of entities and their components: adding, replacing and removing,
 * destruction, reuse, and the unique entities and hash code index kept by a context. A destroyed
 * entity loses its components at once, but its object is handed out again only after a frame has
 * passed and no EntityRef holds it. Many tests therefore compare addresses before and after Step.
 * Misuse is expected to throw an EntityError whose text names the component, and to leave the
 * state as it was.
 */
#include "tests/game/entities/entities_fixture.h"

namespace {

using EntityTest = EntitiesFixture;
using M = GameMatcher;

// Counts the destroy events it gets and can run an action inside one. Its Trackable base is what
// lets a subscription outlive the listener without calling it.
struct Mourner : Trackable, IDestroyListener {
    void OnDestroyEntity(Entity& entity) override {
        ++calls;
        if (then) then(entity);
    }

    int calls = 0;
    std::function<void(Entity&)> then;
};

TEST_F(EntityTest, EveryEntityKeepsItsOwnValues) {
    std::vector<GameEntity*> entities;
    for (int i = 0; i < 200; ++i) {
        // The pointers are kept while more entities are created, so growth must not move the
        // earlier ones.
        GameEntity& entity = *entities.emplace_back(&game.CreateEntity());
        entity.AddHealth(i);
        // A string this long has memory of its own, which would show if components were copied
        // bytewise or shared between entities.
        entity.ReplaceDataKey("a key too long to be stored in place " + std::to_string(i));
        entity.ReplaceHealth(entity.health().value * 2);
        entity.ReplaceDataKey(entity.dataKey().value + "!");
    }
    // For i = 3 the health goes from 3 to 6 and the key ends in " 3!". The space before the number
    // tells 3 from 13.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(entities[i]->health().value, i * 2);
        EXPECT_THAT(entities[i]->dataKey().value, testing::EndsWith(" " + std::to_string(i) + "!"));
    }
}

TEST_F(EntityTest, MisuseThrowsAndNamesTheComponent) {
    GameEntity& unit = NewUnit();
    EXPECT_THAT([&] { unit.health(); }, FailsWith("Cannot read Health: Game entity 0 (Unit) does not have it"));
    EXPECT_THAT([&] { unit.RemoveHealth(); }, FailsWith("Cannot remove Health"));
    unit.AddHealth(1);
    EXPECT_THAT([&] { unit.AddHealth(2); }, FailsWith("Cannot add Health"));
    EXPECT_EQ(unit.health().value, 1);

    unit.Destroy();
    // Replacing a component that is absent amounts to adding it, hence the "Cannot add" in the
    // message.
    EXPECT_THAT([&] { unit.ReplaceHealth(2); }, FailsWith("Cannot add Health: Game entity 0 () is destroyed"));
    EXPECT_THAT([&] { unit.isAlive(true); }, FailsWith("Alive"));
    EXPECT_THAT([&] { unit.ReplaceHashCode(3); }, FailsWith("HashCode"));
    // The refused hash code must not have got into the index on the way.
    EXPECT_EQ(game.GetEntityWithHashCode(3), nullptr);
    // Clearing a flag that is not set changes nothing, so it is allowed even on a destroyed
    // entity.
    EXPECT_NO_THROW(unit.isUnit(false));
    EXPECT_THAT([] { EntityRef<GameEntity>()->isUnit(); }, FailsWith("empty"));
}

TEST_F(EntityTest, ReadingAnAbsentComponentThrowsInEveryContext) {
    // Each read uses a new, empty entity, and the expected text ends with the name of the context
    // it came from.
    const std::pair<std::function<void()>, const char*> reads[] = {
        {[&] { contexts.ui.CreateEntity().uIPlayerGoldValue(); }, "Cannot read UIPlayerGoldValue: Ui entity"},
        {[&] { contexts.audio.CreateEntity().volume(); }, "Cannot read Volume: Audio entity"},
        {[&] { contexts.input.CreateEntity().touchDownPosition(); }, "Cannot read TouchDownPosition: Input entity"},
        {[&] { contexts.adv.CreateEntity().advRetryAttemptIndex(); }, "Cannot read AdvRetryAttemptIndex: Adv entity"},
        {[&] { contexts.analytic.CreateEntity().gameLevelNumber(); }, "Cannot read GameLevelNumber: Analytic entity"},
        {[&] { contexts.state.CreateEntity().anyGameListener(); }, "Cannot read AnyGameListener: State entity"},
    };
    for (const auto& [read, message] : reads) EXPECT_THAT(read, FailsWith(message));
}

TEST_F(EntityTest, MatchersAndListenersRefuseWhatTheyCannotServe) {
    // A matcher with nothing but exclusions is refused.
    EXPECT_THAT([&] { game.GetGroup(M::AllOf().NoneOf(M::Player())); }, FailsWith("at least one component"));
    EXPECT_THAT([] { M::AllOf(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15); }, FailsWith("at most 15"));
    // These are sixteen arguments but fifteen different components, because 14 is given twice;
    // repeats do not count towards the limit.
    EXPECT_NO_THROW(M::AllOf(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 14));

    GameEntity& unit = NewUnit();
    unit.Destroy();
    struct Silent : Trackable, IDestroyListener {
        void OnDestroyEntity(Entity& /*entity*/) override {}
    } listener;
    EXPECT_THAT([&] { unit.AddDestroyListener(&listener); }, FailsWith("Cannot listen to Game entity 0"));
}

TEST_F(EntityTest, AComponentHoldingFalseStillMatches) {
    // Active carries a bool as its value, unlike a flag such as Unit. Having the component is what
    // matches, whatever the value, so a reader must still look at the value.
    GameGroup& active = game.GetGroup(M::Active());
    GameEntity& building = game.CreateEntity();
    building.AddActive(false);
    building.ReplaceActive(false);
    EXPECT_TRUE(active.Contains(building));
    EXPECT_FALSE(building.active().value);
}

TEST_F(EntityTest, ADestroyedEntityComesBackBlankButOnlyAfterTheFrame) {
    GameEntity& first = NewUnit();
    first.AddHealth(5);
    first.AddRotation(Quaternion::Euler(0, 90, 0));
    first.Destroy();
    EXPECT_EQ(game.count(), 0);
    // The destroyed object is not reused within the same frame, so references taken earlier in it
    // do not suddenly mean another entity.
    EXPECT_NE(&game.CreateEntity(), &first);

    Step();
    GameEntity& again = game.CreateEntity();
    ASSERT_EQ(&again, &first);
    // The index counts creations, not objects: 0 and 1 have been used, so the same object now
    // returns as entity 2.
    EXPECT_EQ(again.ToString(), "Game entity 2 ()");
    // Adding by index supplies no value, so the rotation must be the default and not the 90
    // degrees left from the earlier life.
    again.AddComponent(GameComponentsLookup::Rotation);
    EXPECT_EQ(again.rotation().value, Quaternion::Identity());
}

TEST_F(EntityTest, AHeldEntityIsNeverHandedOutAgain) {
    EntityRef<GameEntity> held = NewUnit();
    // Two handles hold the entity, and dropping the first must not free it, however many frames
    // pass.
    EntityRef<GameEntity> copy = held;
    const GameEntity* address = held.Get();
    held->Destroy();
    held = {};
    Step(2);
    EXPECT_NE(&NewUnit(), address);
    // A held entity can still be asked about after its destruction; it answers as disabled and
    // bare.
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(copy->isUnit());

    // With the last handle gone, one more frame makes the object available again.
    copy = {};
    Step();
    EXPECT_EQ(&NewUnit(), address);
}

TEST_F(EntityTest, AHandleMayOutliveTheApplication) {
    const EntityRef<GameEntity> held = NewUnit();
    Restart(DefaultOptions());
    // Asks for the shared contexts again, since `game` was bound before the restart.
    EXPECT_EQ(Contexts::sharedInstance().game.count(), 0);
    EXPECT_FALSE(held->isUnit());
    EXPECT_THAT([&] { held->AddHealth(1); }, FailsWith("destroyed"));
}

TEST_F(EntityTest, ARemovedComponentLetsGoOfWhatItOwned) {
    // The count is 1 for this pointer and 2 while the component holds a copy. It must drop as soon
    // as the component is removed or its entity destroyed, not when the object is reused.
    const auto owner = std::make_shared<int>();
    GameEntity& entity = game.CreateEntity();
    entity.AddGameLevelsLoadRule({owner, nullptr});
    EXPECT_EQ(owner.use_count(), 2);
    entity.RemoveGameLevelsLoadRule();
    EXPECT_EQ(owner.use_count(), 1);
    entity.AddGameLevelsLoadRule({owner, nullptr});
    entity.Destroy();
    EXPECT_EQ(owner.use_count(), 1);
}

TEST_F(EntityTest, TheDestroyEventComesOnceToThoseStillSubscribed) {
    GameEntity& unit = NewUnit();
    Mourner first, removedByFirst, last;
    auto gone = std::make_unique<Mourner>();
    for (Mourner* mourner : {&first, gone.get(), &removedByFirst, &last}) unit.AddDestroyListener(mourner);
    // This listener dies while still subscribed and must be skipped without being touched.
    gone.reset();
    // Runs in the middle of the event, when the components are already gone. It unsubscribes
    // itself and a listener whose turn has not come, which must then not be called, and its nested
    // Destroy must not start the event again.
    first.then = [&](Entity& entity) {
        EXPECT_FALSE(unit.isUnit());
        entity.RemoveDestroyListener(first);
        entity.RemoveDestroyListener(removedByFirst);
        entity.Destroy();
    };
    unit.Destroy();
    unit.Destroy();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(removedByFirst.calls, 0);
    EXPECT_EQ(last.calls, 1);
    EXPECT_EQ(game.count(), 0);
}

TEST_F(EntityTest, AUniqueFlagOwnsItsWholeEntity) {
    EXPECT_EQ(game.currentGameEntity(), nullptr);
    // Setting the flag through the context creates an entity for it, and setting it twice still
    // leaves one. Clearing it destroys that entity together with whatever else was put on it, here
    // CombatMode.
    game.isStaticCurrentGame(true);
    game.isStaticCurrentGame(true);
    ASSERT_EQ(game.count(), 1);
    game.currentGameEntity()->isCombatMode(true);
    game.isStaticCurrentGame(false);
    EXPECT_EQ(game.count(), 0);

    // Flags set on entities directly are not checked for uniqueness; the clash comes out when the
    // context is asked for the single holder.
    game.CreateEntity().isStaticCurrentGame(true);
    game.CreateEntity().isStaticCurrentGame(true);
    EXPECT_THAT([&] { game.isStaticCurrentGame(); }, FailsWith("AllOf(CurrentGame), but there are 2"));
}

TEST_F(EntityTest, UniqueDataIsSetOnceAndThenReplaced) {
    EXPECT_THAT([&] { game.enemySpawnCounter(); }, FailsWith("no entity with EnemySpawnCounter"));
    // Through the context, Replace creates the entity if there is none and otherwise reuses it,
    // while Set refuses to run a second time. So 3 becomes 4 on the same entity, and removing the
    // value destroys it.
    game.ReplaceEnemySpawnCounter(3);
    EXPECT_THAT([&] { game.SetEnemySpawnCounter(5); },
                FailsWith("Could not set EnemySpawnCounter!\nGame already has an entity with EnemySpawnCounter!\n"
                          "You should check if the context already has a enemySpawnCounterEntity before setting it "
                          "or use context.ReplaceEnemySpawnCounter()."));
    game.ReplaceEnemySpawnCounter(game.enemySpawnCounter().value + 1);
    EXPECT_EQ(game.count(), 1);
    EXPECT_EQ(game.enemySpawnCounter().value, 4);
    game.RemoveEnemySpawnCounter();
    EXPECT_EQ(game.count(), 0);
}

TEST_F(EntityTest, TheHashCodeIndexFollowsItsComponent) {
    GameEntity& a = game.CreateEntity();
    GameEntity& b = game.CreateEntity();
    UiEntity& element = contexts.ui.CreateEntity();
    a.AddHashCode(7);
    b.AddHashCode(5);
    // Each context has an index of its own, so the same code may be used once in both.
    element.AddHashCode(7);
    EXPECT_EQ(game.GetEntityWithHashCode(7), &a);
    EXPECT_EQ(contexts.ui.GetEntityWithHashCode(7), &element);

    // The clash is found before anything changes: `b` keeps 5 and can still be found by it.
    EXPECT_THAT([&] { b.ReplaceHashCode(7); }, FailsWith("belongs to Game entity 0"));
    EXPECT_EQ(b.hashCode().value, 5);
    EXPECT_EQ(game.GetEntityWithHashCode(5), &b);

    // Replacing a code with itself is no clash with its own entry.
    a.ReplaceHashCode(7);
    a.ReplaceHashCode(1);
    EXPECT_EQ(game.GetEntityWithHashCode(7), nullptr);
    EXPECT_EQ(game.GetEntityWithHashCode(1), &a);
    // Destruction and removal must each clear the index, or a lookup would return an entity
    // without the code.
    a.Destroy();
    b.RemoveHashCode();
    EXPECT_EQ(game.GetEntityWithHashCode(1), nullptr);
    EXPECT_EQ(game.GetEntityWithHashCode(5), nullptr);
}

TEST_F(EntityTest, ResetEmptiesEveryContext) {
    NewUnit();
    contexts.state.isStaticAppState(true);
    contexts.Reset();
    EXPECT_FALSE(contexts.state.isStaticAppState());
    EXPECT_EQ(game.count(), 0);
    // Creation indices start from 0 again after a reset.
    EXPECT_EQ(game.CreateEntity().creationIndex(), 0);
}

}  // namespace
