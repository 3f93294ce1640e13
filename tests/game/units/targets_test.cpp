/*
 * Places bots, guards and a hero and checks whom each unit picks, where it walks and when it
 * stops. A unit carries two targets: one within its attack range, which it strikes, and one within
 * its agro range, which it goes for. Bots work through the enemy squads in order of distance,
 * while a guard minds the area around its post. Choices are read a moment after a change, not in
 * the same frame.
 */
#include "engine/navigation/path_agent.h"
#include "game/core/game_tools.h"
#include "tests/game/units/battlefield_test.h"

namespace {

using TargetsTest = BattlefieldTest;

TEST_F(TargetsTest, ABotStrikesTheNearestEnemyAndTiesFallToTheLaterOne) {
    GameEntity& bot = PlaceDummy("ally_warrior", {});
    const GameEntity& first = PlaceDummy("beetle", {});
    const GameEntity& second = PlaceDummy("beetle", {});
    bot.ReplaceAttackRange(2);
    bot.isCombatMode(true);
    bot.isRecharge(false);

    // A null choice stands for no target and is compared as 0. On the very spot, the first beetle
    // loses to a later one at 1.9, although it is nearer.
    const struct {
        const char* story;
        Vector3 first, second;
        const GameEntity* chosen;
    } cases[] = {
        {"nearer", {0, 0, 1}, {0, 0, 1.5f}, &first},
        {"as near", {0, 0, 1}, {1, 0, 0}, &second},
        {"on the very spot", {0, 0, 0}, {0, 0, 1.9f}, &second},
        {"height is ignored", {0, 9, 1}, {0, 0, 1.5f}, &first},
        {"on the edge of reach", {0, 0, 2}, {0, 0, 2.1f}, &first},
        {"out of reach", {0, 0, 2.1f}, {0, 0, 3}, nullptr},
    };
    for (const auto& c : cases) {
        MoveTo(first, c.first);
        MoveTo(second, c.second);
        StepSeconds(0.25f);
        EXPECT_EQ(bot.hasAttackRangeTarget() ? bot.attackRangeTarget().value : 0, c.chosen ? IdOf(*c.chosen) : 0)
            << c.story;
    }
}

TEST_F(TargetsTest, BotsFightOneSquadAtATimeNearestFirstAndOnlyInBattle) {
    PlaceSquad(0, {0, 0, 60});
    PlaceSquad(1, {0, 0, 40});
    // The squads stand 60, 40 and 40 away, which gives the order 1, 2, 0.
    PlaceSquad(2, {40, 0, 0});  // as near as the one before it, which therefore keeps its turn
    PlaceDummy("beetle", {0, 0, 60}, 0);
    GameEntity& near = PlaceDummy("beetle", {0, 0, 40}, 1);
    const GameEntity& next = PlaceDummy("beetle", {40, 0, 0}, 2);
    const GameEntity& bot = PlaceDummy("ally_warrior", {});
    StepSeconds(1);
    EXPECT_FALSE(bot.hasAgroRangeTarget());

    StartBattle();
    StepSeconds(0.25f);
    EXPECT_EQ(bot.agroRangeTarget().value, IdOf(near));

    Kill(near);
    // The squad index moves on as soon as the last of the squad has died; the target itself
    // follows within a quarter of a second.
    EXPECT_EQ(bot.agroRangeSquadIndexTarget().value, 2);
    StepSeconds(0.25f);
    EXPECT_EQ(bot.agroRangeTarget().value, IdOf(next));
}

TEST_F(TargetsTest, AGuardGoesForWhoeverComesNearItsPostAndThenWalksBack) {
    const Vector3 post{2, 0, 20};
    GameEntity& guard = Place("enemy_warrior", post);
    // The area is measured from the post at (2, 20). The hero at (2, 9.9) is 10.1 away and
    // ignored, at (8, 13) about 9.2 away and attacked, and at (11, 11) about 12.7 away and given
    // up.
    guard.ReplaceDefenceArea(10);
    const GameEntity& hero = PlaceHero({2, 0, 9.9f});
    StepSeconds(2);
    EXPECT_THAT(PositionOf(guard), IsNear(post, 0.01f));
    EXPECT_THAT(guard.transform().value->Forward(), IsNear({0, 0, -1}));

    MoveTo(hero, {8, 0, 13});
    ASSERT_TRUE(StepUntil([&] { return Wounds(hero) > 0; }, 6));
    const Vector3 towardsHero = (PositionOf(hero) - PositionOf(guard)).Normalized();
    EXPECT_THAT(guard.transform().value->Forward(), IsNear(towardsHero));

    // Close to the guard, but no longer to its post.
    MoveTo(hero, {11, 0, 11});
    ASSERT_TRUE(StepUntil([&] { return guard.isMoveStateOnWaitPoint(); }, 8));
    StepSeconds(1);
    EXPECT_THAT(PositionOf(guard), IsNear(post, 0.01f));
    EXPECT_THAT(guard.transform().value->Forward(), IsNear({0, 0, -1}));
    // Turned by something else, its model faces the same way again at once.
    guard.transform().value->SetRotation(Quaternion::Identity());
    Step();
    EXPECT_THAT(guard.transform().value->Forward(), IsNear({0, 0, -1}));
}

TEST_F(TargetsTest, EveryKindOfEnemyGetsAtAHeroWhoStandsStill) {
    GameEntity& hero = PlaceHero({0.37f, 0, -8.21f});
    for (const char* kind : {"enemy_warrior", "enemy_archer", "beetle", "alchemist", "bat", "ogre"}) {
        GameEntity& enemy = Place(kind, {1.3f, 0, 0.1f});
        enemy.ReplaceDefenceArea(10);
        const int wounds = Wounds(hero);
        EXPECT_TRUE(StepUntil([&] { return Wounds(hero) > wounds; }, 10)) << kind;
        // Each enemy is removed before the next is placed, so the new wounds can be put down to
        // the one kind under test.
        enemy.Destroy();
        StepSeconds(1);
    }
}

TEST_F(TargetsTest, EnemiesLeaveTheDragonAndABeatenWardenAlone) {
    const GameEntity& guard = Place("enemy_warrior", {});
    PlaceDummy("dragon", {0, 0, 1});
    // Both the dragon and the beaten hero stand 1 away from the guard, so distance is no reason
    // for it to ignore them.
    PlaceHero({0, 0, 1}).isWardenDeath(true);
    StepSeconds(1);
    EXPECT_FALSE(guard.hasAgroRangeTarget() || guard.hasAttackRangeTarget());
}

TEST_F(TargetsTest, AnEnemyMakesForTheEdgeOfItsReachAndABotForSomewhereInsideIt) {
    PlaceSquad(0, {0, 0, 10});
    GameEntity& enemy = PlaceDummy("enemy_warrior", {0, 0, 10});
    const GameEntity& bot = PlaceDummy("ally_warrior", {});
    enemy.ReplaceDefenceArea(10);
    enemy.ReplaceAttackRange(1.5f);
    CurrentGame().isNextStageState(true);
    StartBattle();
    StepSeconds(1);
    EXPECT_EQ(enemy.richAiPath().value->Destination(), (Vector3{0, 0, 10})) << "no one chases between stages";

    CurrentGame().isNextStageState(false);
    // The bot's destination is only bounded, not fixed, so it is read twenty times over 4.4
    // seconds. The enemy's must be the same each time: 1.5 short of the bot at the origin.
    for (int update = 0; update < 20; ++update) {
        StepSeconds(0.22f);
        EXPECT_THAT(enemy.richAiPath().value->Destination(), IsNear({0, 0, 1.5f}));
        EXPECT_LE(Distance(bot.richAiPath().value->Destination(), {0, 0, 10}), 0.9f * bot.attackRange().value);
    }
}

TEST_F(TargetsTest, AnArrivalIsToldOnceAndAStopOutweighsAGo) {
    GameEntity& bot = Place("ally_warrior", {});
    Tally arrivals(GameMatcher::AiPathDestinationReached());
    for (const float z : {3.0f, 0.0f}) {
        bot.ReplaceAiPathSetDestination({0, 0, z});
        int told = 0;
        // All 180 frames are counted, the long rest after the arrival included, so an arrival told
        // again in each frame of standing would fail.
        for (int frame = 0; frame < 180; ++frame) {
            Step();
            told += arrivals.Take();
        }
        EXPECT_EQ(told, 1);
    }

    // Both requests are made in the same frame, and the one to stop must win.
    bot.isAiPathLockMove(true);
    bot.isAiPathUnlockMove(true);
    Step();
    EXPECT_TRUE(bot.richAiPath().value->isStopped);
}

}  // namespace
