/*
 * Runs the feedback systems on their own, without the rest of the game, and records which players
 * of the collection they set off. A test creates entities with the components that stand for an
 * event, then runs one frame through the helper and compares the names it returns. The constructor
 * has to prepare the players and mark the game as started before that, since cues depend on both.
 * Names are collected in a list that is emptied on each reading, so every reading covers one frame
 * only.
 */
#include "engine/content/content_library.h"
#include "game/ui/feedback/feedbacks_collection_view.h"
#include "game/ui/feedback/feedbacks_systems.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

/// The feedback group over the shipped collection, without its cooldowns.
class FeedbackTest : public EngineTest {
protected:
    FeedbackTest() {
        for (FeedbackPlayer* player : view.Object().FindAllInChildren<FeedbackPlayer>()) {
            // With a cooldown, a cue could be swallowed because the case before it had just used
            // the same player.
            player->cooldown = 0;
            // A player is recorded when it finishes, not when it starts.
            player->finished.Add(
                [this, player](FeedbackPlayer::Direction) { _played.push_back(player->Object().Name()); });
        }
        systems.Add<FeedbacksSystems>(game, contexts.ui)
            .Add<GameEventSystems>(contexts)
            .Add<GameCleanupSystems>(contexts);
        systems.Initialize();
        // The current game entity is reached through this flag, so it must be set before the next
        // line.
        game.isStaticCurrentGame(true);
        game.currentGameEntity()->isGameStarted(true);
    }

    /// Makes an entity with these components, at their default values.
    GameEntity& Create(const std::vector<std::string>& components) {
        GameEntity& entity = game.CreateEntity();
        // Components are found by name, so the tables below can describe an entity in plain text.
        for (const std::string& name : components) entity.AddComponent(game.FindComponent(name).value());
        return entity;
    }

    /// Runs a frame, and names the players that it played.
    std::vector<std::string> Played() {
        systems.Execute();
        systems.Cleanup();
        // Lets the engine run the players that the systems started, so their names are in the list
        // when it is returned.
        Step();
        return std::exchange(_played, {});
    }

    // Members are set up in this order: the game context is taken from the shared contexts, and
    // the view is loaded before the constructor's body looks for its players.
    Contexts& contexts = Contexts::sharedInstance();
    GameContext& game = contexts.game;
    FeedbacksCollectionView& view = LoadTemplate<FeedbacksCollectionView>("ui/feedbacks").Instantiate();
    Systems systems;

private:
    std::vector<std::string> _played;
};

TEST_F(FeedbackTest, EachEventPlaysItsPlayerOnceHoweverOftenItHappensInAFrame) {
    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{"RelocatingMoney"}, {"CoinPickup"}},
        {{"SpendGold"}, {"CoinSpend"}},
        {{"SpendSilver"}, {"CoinSpend"}},
        {{"PutSilver"}, {"CoinSpend"}},
        {{"Player", "HitHighlight", "Death"}, {"HeroHurt", "HeroDied"}},
        {{"Bot", "HitHighlight", "Death"}, {}},
        {{"BattleStart"}, {"BattleStart"}},
        {{"NuclearExplosion"}, {"KegExplosion"}},
        {{"ElytraShowExplosionRequest"}, {"BombExplosion"}},
        {{"SpawnDragon"}, {"DragonSpawn"}},
        {{"StartAttack", "Bot", "Dragon"}, {"DragonAttack"}},
        {{"StartAttack", "Player"}, {"Swing"}},
        {{"StartAttack", "Bot", "Warrior"}, {"Swing"}},
        {{"StartAttack", "Enemy", "Warrior"}, {"Swing"}},
        {{"StartAttack", "Enemy", "Archer"}, {}},
    };
    for (const auto& [components, players] : cases) {
        // Ten entities with the same event in one frame must still give a single playback.
        for (int i = 0; i < 10; ++i) Create(components);
        EXPECT_THAT(Played(), UnorderedElementsAreArray(players)) << testing::PrintToString(components);
        // A second frame without new entities must be silent, which shows that the events were
        // used up.
        EXPECT_THAT(Played(), IsEmpty());
    }
    EXPECT_TRUE(game.GetGroup(GameMatcher::RequestPlayCoinPickUpSound()).empty());
}

TEST_F(FeedbackTest, OnlyABuildingBoughtDuringPlayIsCelebrated) {
    for (const char* kind : {"BotSpawnPoint", "GolemSpawnBuilding", "Armoury"}) {
        Create({kind}).ReplaceBuildPurchased(true);
        EXPECT_THAT(Played(), ElementsAre("Purchase")) << kind;
    }

    // Neither a building that is not bought nor a kind outside the list above sets off the cue.
    Create({"Armoury"}).ReplaceBuildPurchased(false);
    Create({"Storage"}).ReplaceBuildPurchased(true);
    EXPECT_THAT(Played(), IsEmpty());

    game.currentGameEntity()->isGameStarted(false);
    Create({"Armoury"}).ReplaceBuildPurchased(true);
    EXPECT_THAT(Played(), IsEmpty());
    game.currentGameEntity()->isGameStarted(true);
    // A purchase made while the game was not started is dropped and not saved up until play
    // begins.
    EXPECT_THAT(Played(), IsEmpty());
}

TEST_F(FeedbackTest, ACueWithoutAPlayerIsSkipped) {
    view.coinSpendFeedback = nullptr;
    // The missing player must not keep the other cue of the same frame from playing.
    Create({"SpendGold", "RelocatingMoney"});
    EXPECT_THAT(Played(), ElementsAre("CoinPickup"));
}

}  // namespace
