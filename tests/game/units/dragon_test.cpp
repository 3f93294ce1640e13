/*
 * Plays the game and follows a granted dragon from its arrival beside the hero to its removal. A
 * grant is one entity flagged isSpawnDragon; the tests then step frames and read the dragon group,
 * the dragon's own flags and the block on its offer. Where a test needs a stay of its own length,
 * it amends the timer before StartPlaying.
 */
#include "game/core/configs/game_config.h"
#include "game/units/unit_queries.h"
#include "game/units/views/bot.h"
#include "tests/support/game_test.h"

namespace {

class DragonTest : public GameTest {
protected:
    static void Grant() { game().CreateEntity().isSpawnDragon(true); }
    static GameGroup& Dragons() { return All(GameMatcher::Dragon()); }
    // The flag sits on the battle reward group's entity, so it can still be read when no dragon is
    // left.
    static bool BlocksItsOffer() { return game().battleRewardGroupEntity()->isDragonAnimationPlaying(); }
};

TEST_F(DragonTest, ItComesToTheHeroStaysItsTimeAndClimbsAwayInFourSeconds) {
    AmendContent("Configs/values/game", R"({"timerForDragonDespawn": 1})");
    StartPlaying();

    Grant();
    Step(2);
    ASSERT_EQ(Dragons().count(), 1);
    const GameEntity& dragon = *Dragons().First();
    EXPECT_THAT(PositionOf(dragon),
                IsNear(PositionOf(Hero()) + ConfigsCatalogsManager::GetConfig<GameConfig>().DragonSpawnPosition));
    StepSeconds(0.9f);
    EXPECT_TRUE(dragon.isAlive() && BlocksItsOffer());

    // 1.1 seconds have now passed, past the stay of 1. At 4.8 the dragon must still exist, high
    // up, and at 5.2 the four seconds of climbing are over.
    StepSeconds(0.2f);
    EXPECT_FALSE(dragon.isAlive() || BlocksItsOffer());
    StepSeconds(3.7f);
    EXPECT_GT(PositionOf(dragon).y, 40);
    StepSeconds(0.4f);
    EXPECT_TRUE(Dragons().empty());
}

TEST_F(DragonTest, ItBurnsTheEnemyAndLeavesWithTheLastOfThem) {
    // A stay of 1000 seconds outlasts the 120 allowed below, so only the death of the enemies can
    // exhaust the dragon.
    AmendContent("Configs/values/game", R"({"timerForDragonDespawn": 1000})");
    StartPlaying();

    Grant();
    ASSERT_TRUE(StepUntil([] { return All(Units::LivingEnemies()).empty(); }, 120));
    Step(2);

    EXPECT_TRUE(Dragons().First()->isDragonExhausted());
}

TEST_F(DragonTest, OneGrantedToADeadHeroComesWhenHeLivesAgain) {
    StartPlaying();
    Hero().ReplaceHealth(0);
    Step(2);

    Grant();
    StepSeconds(1);
    EXPECT_TRUE(Dragons().empty());
    StepSeconds(1);
    EXPECT_EQ(Dragons().count(), 1);

    Hero().ReplaceHealth(0);
    StepSeconds(2);
    EXPECT_EQ(Dragons().count(), 1);
}

TEST_F(DragonTest, AStageChangeDuringItsStayOrItsClimbLeavesNothingBehind) {
    AmendContent("Configs/values/game", R"({"timerForDragonDespawn": 1000})");
    StartPlaying();
    for (const bool isClimbing : {false, true}) {
        Grant();
        Step(2);
        ASSERT_EQ(Dragons().count(), 1);
        if (isClimbing) Dragons().First()->isDragonExhausted(true);
        Step();
        game().CreateEntity().eventLoadNextGameLevel(true);
        StepSeconds(5);
        // The dragon may be gone or still staying, but not caught halfway through a climb. One
        // that stays is sent off by hand, and 4.5 seconds cover its climb.
        EXPECT_TRUE(Dragons().empty() || Dragons().First()->isAlive()) << isClimbing;
        if (!Dragons().empty()) Dragons().First()->isDragonExhausted(true);
        StepSeconds(4.5f);
        EXPECT_TRUE(Dragons().empty());
        EXPECT_TRUE(FindObjectsOfType<BotDragon>().empty());
        EXPECT_FALSE(BlocksItsOffer());
        EXPECT_TRUE(CanSteer());
    }
}

}  // namespace
