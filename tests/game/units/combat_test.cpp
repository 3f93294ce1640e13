/*
 * Checks how requests become units and how those units fight: hits and armour, deaths, squads, the
 * start and end of battles, wind-ups, recharges and area blows. Many tests use dummies that stay
 * where they are put, so that distance and angle are exact, and cause damage by creating a hit or
 * ordering a strike. Others let live units find their targets and watch the timing. Effects arrive
 * with frames, so the tests step between cause and check, and a Tally made before the cause counts
 * flags that may be gone by the time of the check.
 */
#include "engine/navigation/path_agent.h"
#include "game/units/combat/hits.h"
#include "game/units/projectiles/projectile.h"
#include "game/units/views/unit.h"
#include "tests/game/units/battlefield_test.h"

namespace {

using testing::StartsWith;

using UnitCreationTest = BattlefieldTest;
using CombatTest = BattlefieldTest;

TEST_F(UnitCreationTest, AUnitGetsItsNumbersFromItsViewAndItsLevelsFromTheRequest) {
    GameEntity& request = Request("enemy_archer", {3, 0, 7}, 2);
    // Level 99 must give the same health as level 98 and more than level 1, as it does when levels
    // past the highest count as the highest.
    request.ReplaceArmorLevel(99);
    request.ReplaceWeaponLevel(1);
    const GameEntity& archer = Serve(request);
    const Unit& view = *archer.unitView().value;

    EXPECT_TRUE(archer.isEnemy() && archer.isArcher() && archer.isAlive() && archer.isGameLevelCleanup());
    EXPECT_GT(archer.health().value, view.Health(1));
    EXPECT_EQ(archer.health().value, view.Health(98));
    EXPECT_EQ(archer.damage().value, view.Damage(1));
    EXPECT_EQ(archer.originalPoint().value, (Vector3{3, 0, 7}));
    EXPECT_EQ(archer.richAiPath().value->maxSpeed, view.MovementSpeed());
    // The object's name ends with the unit's hash code and its squad index, here 2.
    EXPECT_EQ(view.Object().Path(), fmt::format("Heap/-enemies/Raider archer [{}] [2]", IdOf(archer)));
    EXPECT_TRUE(All(GameMatcher::RequestCreateGameElement()).empty());
}

TEST_F(UnitCreationTest, TheDragonFightsAtOnceAndKeepsOutOfTheGarrison) {
    const GameEntity& dragon = Place("dragon", {});
    const GameEntity& warrior = Place("ally_warrior", {});

    EXPECT_TRUE(dragon.isCombatMode());
    // Request gives a wait point index to whatever is not an Enemy, the dragon included, so this
    // shows that the index does not survive its creation.
    EXPECT_FALSE(dragon.hasBotWaitPointIndex());
    EXPECT_EQ(dragon.transform().value->Parent()->Name(), "-dragon");
    EXPECT_NE(dragon.aiRVOController().value->Layer(), 4);
    EXPECT_FALSE(warrior.isCombatMode());
    EXPECT_EQ(warrior.aiRVOController().value->Layer(), 4);
    EXPECT_EQ(warrior.aiRVOController().value->CollidesWith(), 1);
}

TEST_F(UnitCreationTest, TheSpawnCounterGoesWithTheLastExpectedEnemyAndLaterOnesAreStillServed) {
    // The first beetle leaves one to come, the ally does not count, and the second beetle removes
    // the counter. The third is created without one, which makes three living enemies.
    game().SetEnemySpawnCounter(2);
    Place("beetle", {});
    Place("ally_warrior", {0, 0, -30});
    EXPECT_NE(game().enemySpawnCounterEntity(), nullptr);
    Place("beetle", {});
    EXPECT_EQ(game().enemySpawnCounterEntity(), nullptr);

    Place("beetle", {});
    EXPECT_EQ(CurrentGame().aliveEnemiesCount().value, 3);
}

TEST_F(UnitCreationTest, ARequestForSomethingThatIsNoUnitIsDropped) {
    // The request keeps its unit flags and only its view is swapped for an arrow, so it is the
    // view that must lead to the refusal.
    Request("beetle", {}).ReplaceInstantiatedPrefab(&Config().ArrowPrefab().Instantiate());
    Step();
    EXPECT_TRUE(All(GameMatcher::Unit()).empty());
}

TEST_F(CombatTest, ArmourTakesItsShareOffEveryHit) {
    GameEntity& bot = PlaceDummy("ally_warrior", {});
    bot.ReplaceBuffHealth(4);

    // 3 damage against 4 armour must give 0 wounds, not heal by 1, and the hit still lights the
    // unit up.
    CreateHit(game(), IdOf(bot), 3);
    Step();
    EXPECT_EQ(Wounds(bot), 0);
    EXPECT_GT(bot.hitHighlight().value, 0.9f);

    // Armour counts against each hit: (10 - 4) + (5 - 4) = 7. Taken off the sum only once, it
    // would leave 11.
    CreateHit(game(), IdOf(bot), 10);
    CreateHit(game(), IdOf(bot), 5);
    StepSeconds(0.25f);
    EXPECT_EQ(Wounds(bot), 7);
    EXPECT_EQ(bot.hitHighlight().value, 0.0f);
}

TEST_F(CombatTest, HitsThatFindNoOneVulnerableVanish) {
    GameEntity& shielded = PlaceDummy("ally_warrior", {});
    shielded.isInvulnerable(true);
    const GameEntity& dragon = PlaceDummy("dragon", {});
    // An invulnerable bot, the dragon, the id 0 and an id that nobody has.
    for (const int target : {IdOf(shielded), IdOf(dragon), 0, 123456}) CreateHit(game(), target, 10);
    // A hit that carries neither a target nor damage has to be cleared away like the others.
    game().CreateEntity().isHit(true);
    Step();

    EXPECT_EQ(Wounds(shielded) + Wounds(dragon), 0);
    EXPECT_TRUE(All(GameMatcher::Hit()).empty());
}

TEST_F(CombatTest, TheWardenFormTakesHitsInFullAndSurvivesOneBeforeItHasHealth) {
    GameEntity& hero = PlaceHero({});
    hero.ReplaceBuffHealth(4);
    hero.AddWardenActive(true);
    // The form is active but has no health component yet: the hit must neither create one nor fail
    // for want of it.
    CreateHit(game(), IdOf(hero), 10);
    Step();
    EXPECT_FALSE(hero.hasWardenHealh());

    // 15 - 10 = 5. If the armour of 4 applied to this form, 9 would be left. The hero's own health
    // stays untouched.
    hero.AddWardenHealh(15);
    CreateHit(game(), IdOf(hero), 10);
    Step();
    EXPECT_EQ(hero.wardenHealh().value, 5);
    EXPECT_EQ(Wounds(hero), 0);
}

TEST_F(CombatTest, ALethalHitKillsInTheNextFrameAndTheCorpseSinksTwoSecondsLater) {
    GameEntity& enemy = PlaceDummy("enemy_archer", {});
    GameEntity& bot = PlaceDummy("ally_warrior", {0, 0, -30});
    GameEntity& hero = PlaceHero({0, 0, -30});
    bot.AddAgroRangeTarget(IdOf(enemy));
    hero.AddAttackRangeTarget(IdOf(enemy));

    // Far more than the dummy's 10,000 health, so the 0 below also shows that health does not go
    // negative.
    CreateHit(game(), IdOf(enemy), 1'000'000);
    Step();
    EXPECT_EQ(enemy.health().value, 0);
    // Running out of health and dying are two steps: the hit empties the health in one frame, and
    // the unit is declared dead in the next.
    EXPECT_TRUE(enemy.isAlive());

    Step();
    EXPECT_FALSE(enemy.isAlive());
    EXPECT_THAT(enemy.transform().value->Name(), StartsWith("[DEATH] Raider"));
    EXPECT_FALSE(enemy.aiRVOController().value->IsEnabled());
    // The bot's search target is cleared when its enemy dies, whereas the hero keeps the attack
    // target it had.
    EXPECT_FALSE(bot.hasAgroRangeTarget());
    EXPECT_TRUE(hero.hasAttackRangeTarget());

    StepSeconds(1.95f);
    EXPECT_EQ(PositionOf(enemy).y, 0.0f);
    // The corpse rests for the first 1.95 s; 7.15 s after the death it has come to a halt 2.5
    // below the ground.
    StepSeconds(5.2f);
    EXPECT_THAT(PositionOf(enemy), IsNear({0, -2.5f, 0}));
}

TEST_F(CombatTest, ASquadDiesWithItsLastMemberOfWhateverKind) {
    const GameEntity& squad = PlaceSquad(0, {});
    const GameEntity& otherSquad = PlaceSquad(1, {});
    GameEntity& beetle = PlaceDummy("beetle", {}, 0);
    GameEntity& bat = PlaceDummy("bat", {}, 0);
    PlaceDummy("beetle", {}, 1);
    Tally squadDeaths(GameMatcher::SquadDeath());

    // The bat still lives, so the squad does too. Its kind does not matter, only its squad index,
    // and the beetle of squad 1 must not be affected.
    Kill(beetle);
    EXPECT_TRUE(squad.isSquadAlive());
    Kill(bat);
    EXPECT_FALSE(squad.isSquadAlive());
    EXPECT_TRUE(otherSquad.isSquadAlive());
    EXPECT_EQ(squadDeaths.Take(), 1);
}

TEST_F(CombatTest, TheBattleEndsInTheFrameInWhichASideIsWipedOut) {
    UiEntity& pad = Contexts::sharedInstance().ui.CreateEntity();
    pad.isUIAttackPad(true);
    GameEntity& enemy = PlaceDummy("beetle", {0, 0, 30});
    Tally clears(GameMatcher::StartClearAllWaitPoint());
    Tally levelEnds(GameMatcher::LevelEnd());

    // The order matters: in the first round only the bot dies, so the same enemy is still there
    // for the second, which the bots win.
    for (const bool botsWin : {false, true}) {
        GameEntity& bot = PlaceDummy("ally_warrior", {});
        StartBattle();
        Step();
        EXPECT_TRUE(CurrentGame().isCombatMode() && bot.isCombatMode() && enemy.isCombatMode() && pad.isCombatMode());

        Kill(botsWin ? enemy : bot);
        // Kill steps a single frame, so the game, both units and the pad must all leave combat
        // mode in the very frame of the death.
        EXPECT_FALSE(CurrentGame().isCombatMode() || bot.isCombatMode() || enemy.isCombatMode() || pad.isCombatMode());
        EXPECT_EQ(clears.Take(), 1);
        // Both outcomes clear the wait points, but only a win by the bots ends the level.
        EXPECT_EQ(levelEnds.Take(), botsWin ? 1 : 0);
    }
}

TEST_F(CombatTest, OnlyTheFirstOfASideIsAnnounced) {
    Tally firstBots(GameMatcher::FirstBotCreated());
    Tally firstEnemies(GameMatcher::FirstEnemyCreated());
    // Left unserved, so that the next line's frame creates two warriors together. Even then only
    // one may be announced as the first.
    Request("ally_warrior", {});
    Place("ally_warrior", {});
    Place("ally_warrior", {});
    EXPECT_EQ(firstEnemies.Take(), 0);
    Place("beetle", {0, 0, 30});
    Place("beetle", {0, 0, 30});

    EXPECT_EQ(firstBots.Take(), 1);
    EXPECT_EQ(firstEnemies.Take(), 1);
}

TEST_F(CombatTest, SurvivorsThatGoWithTheirStageAreCountedOutWithoutEndingABattle) {
    Place("ally_warrior", {});
    Tally battleEnds(GameMatcher::BattleEnd());
    // Destroyed outright instead of killed, so the units vanish without dying. The living bots
    // must still be counted down to 0, and that 0 must not pass for a lost battle.
    for (GameEntity& content : All(GameMatcher::GameLevelCleanup())) content.Destroy();
    Step(3);

    EXPECT_EQ(CurrentGame().aliveBotsCount().value, 0);
    EXPECT_EQ(battleEnds.Take(), 0);
}

TEST_F(CombatTest, AWarriorStandsThroughItsWindUpStrikesOnceAndWalksOnAfterTheRecharge) {
    const GameEntity& hero = PlaceHero({0, 0, -1});
    GameEntity& warrior = Place("enemy_warrior", {});
    const PathAgent& agent = *warrior.richAiPath().value;
    ASSERT_TRUE(StepUntil([&] { return warrior.hasAttackDurationCounter(); }, 1));
    const float strikeTime = Time::Now() + warrior.attackDuration().value;
    EXPECT_TRUE(agent.isStopped);

    Step(2);
    // Raised again in the middle of the wind-up, this must neither put off the blow nor add a
    // second one.
    warrior.isStartAttack(true);
    // The wait ends at whichever comes first. A blow that lands early then fails the check of the
    // time, and one that is late or missing fails the check of the wounds.
    ASSERT_TRUE(StepUntil([&] { return Time::Now() >= strikeTime || Wounds(hero) > 0; }, 1));
    EXPECT_GE(Time::Now(), strikeTime);
    EXPECT_EQ(Wounds(hero), warrior.damage().value);

    const float readyTime = Time::Now() + warrior.attackRecharge().value;
    // The same pattern for the recharge: moving off too early fails the time check, and still
    // standing afterwards fails the one after it.
    ASSERT_TRUE(StepUntil([&] { return Time::Now() >= readyTime || !agent.isStopped; }, 5));
    EXPECT_GE(Time::Now(), readyTime);
    EXPECT_FALSE(agent.isStopped);
    EXPECT_EQ(Wounds(hero), warrior.damage().value);
}

class SlowFramesTest : public BattlefieldTest {
protected:
    SlowFramesTest() : BattlefieldTest(30) {}
};

// A wind-up that lasts into the next search starts the swing anew just before the blow lands.
TEST_F(SlowFramesTest, EveryKindSwingsOnceForEachBlow) {
    // The hero is there for the enemies to strike at, and the passive ogre for the allies.
    PlaceHero({0, 0, 1});
    PlaceDummy("ogre", {0, 0, 1});
    Tally swings(GameMatcher::StartAttack());
    Tally blows(GameMatcher::Attack());
    for (const char* kind : {"enemy_warrior", "enemy_archer", "beetle", "alchemist", "bat", "ogre", "ally_warrior",
                             "ally_archer", "stone_giant", "dragon"}) {
        GameEntity& unit = Place(kind, {});
        // Set by hand, since no battle is started here and allies do not fight outside one.
        unit.isCombatMode(true);
        int swung = 0;
        int struck = 0;
        // Adds up the tallies on each call. StepUntil calls it once more after success, which is
        // harmless because no frame has passed and both tallies are empty.
        const auto hasStruckFiveTimes = [&] {
            swung += swings.Take();
            struck += blows.Take();
            return struck == 5;
        };
        EXPECT_TRUE(StepUntil(hasStruckFiveTimes, 15)) << kind;
        EXPECT_EQ(swung, struck) << kind;
        // Removed before the next kind is placed, so that each pair of counts belongs to one unit
        // alone.
        unit.Destroy();
    }
}

TEST_F(CombatTest, AStrikeAtSomeoneWhoDiedMeanwhileHitsNoOneButStillRecharges) {
    GameEntity& victim = PlaceDummy("ally_warrior", {0, 0, -1});
    // Close to the attacker but farther off than the victim, so a blow passed on to someone else
    // nearby would show in its wounds.
    const GameEntity& bystander = PlaceDummy("ally_warrior", {0, 0, 1.2f});
    const GameEntity& warrior = Place("enemy_warrior", {});
    ASSERT_TRUE(StepUntil([&] { return warrior.hasAttackDurationCounter(); }, 1));
    // The victim dies while the arm is raised. The warrior must still finish its swing and go into
    // recharge within 0.2 s.
    Kill(victim);

    EXPECT_TRUE(StepUntil([&] { return warrior.isRecharge(); }, 0.2f));
    EXPECT_EQ(Wounds(bystander), 0);
}

TEST_F(CombatTest, AUnitThatDiesAsItRaisesItsArmNeverStrikes) {
    GameEntity& giant = Place("stone_giant", {});
    Tally strikes(GameMatcher::Attack());
    // The swing begins and the health runs out before the same frame, and the second that follows
    // leaves time for a blow that must not come.
    giant.isStartAttack(true);
    Kill(giant);
    StepSeconds(1);
    EXPECT_EQ(strikes.Take(), 0);
}

TEST_F(CombatTest, TheAuraHastensEveryoneButTheGiant) {
    const GameEntity& enemy = PlaceDummy("ogre", {0, 0, 30});
    for (const auto& [kind, haste] : {std::pair{"ally_warrior", 2.0f}, {"stone_giant", 1.0f}}) {
        GameEntity& bot = Place(kind, {});
        bot.ReplaceBuffAttackRate(2);
        StrikeNow(bot, enemy);
        Step();
        // The counter holds the moment at which the recharge ends. A rate of 2 halves the
        // warrior's wait, while the stone giant keeps its full one despite the same buff.
        EXPECT_NEAR(bot.attackRechargeCounter().value - Time::Now(), bot.attackRecharge().value / haste, 1e-4f) << kind;
    }
}

TEST_F(CombatTest, AnAreaBlowTakesTheOpponentsInAQuarterCircleAhead) {
    GameEntity& giant = PlaceDummy("stone_giant", {});
    giant.ReplaceAttackRange(3);
    giant.ReplaceBuffDamage(2);
    const int blow = giant.damage().value + 2;
    // Exactly at the range of 3, which still counts as within reach.
    const GameEntity& ahead = PlaceDummy("ogre", {0, 0, 3});
    // The quarter circle reaches 45 degrees to each side. (-2, 2) lies on its edge and is hit;
    // (2.1, 2) is near enough but at about 46 degrees, and 3.1 ahead is just out of reach. The one
    // behind, the ally and the hero stay unhurt.
    const std::vector<std::pair<const GameEntity*, int>> expected = {
        {&ahead, blow},
        {&PlaceDummy("ogre", {-2, 0, 2}), blow},
        {&PlaceDummy("ogre", {2.1f, 0, 2}), 0},
        {&PlaceDummy("ogre", {0, 0, 3.1f}), 0},
        {&PlaceDummy("ogre", {0, 0, -1}), 0},
        {&PlaceDummy("ally_warrior", {0, 0, 1}), 0},
        {&PlaceHero({0, 0, 1}), 0},
    };
    StrikeNow(giant, ahead);
    Step();

    for (const auto& [unit, wounds] : expected) EXPECT_EQ(Wounds(*unit), wounds) << PositionOf(*unit).x;
    // The blow uses up its target, so the next one needs a new one.
    EXPECT_FALSE(giant.hasAttackRangeTarget());
}

TEST_F(CombatTest, AnOgresBlowTakesTheHeroAndTheBotsButNoEnemy) {
    GameEntity& ogre = PlaceDummy("ogre", {});
    // The beetle, the bot and the hero share one spot, so only their side can decide who is hurt.
    const GameEntity& beetle = PlaceDummy("beetle", {0, 0, -1});
    const GameEntity& bot = PlaceDummy("ally_warrior", {0, 0, -1});
    const GameEntity& hero = PlaceHero({0, 0, -1});
    StrikeNow(ogre, hero);
    Step();

    EXPECT_EQ(Wounds(hero), ogre.damage().value);
    EXPECT_EQ(Wounds(bot), ogre.damage().value);
    EXPECT_EQ(Wounds(beetle), 0);
}

TEST_F(CombatTest, TwoMixedArmiesCloseInAndFightUntilOneIsGone) {
    PlaceSquad(0, {0, 0, 20});
    PlaceSquad(1, {0, 0, 40});
    float x = -5;
    // Six rounds make 12 enemies in two squads and 18 allies, set out from x = -5 to x = 5.
    for (const char* kind : {"enemy_warrior", "enemy_archer", "beetle", "alchemist", "bat", "ogre"}) {
        Request(kind, {x, 0, 20}, 0);
        Request("beetle", {x, 0, 40}, 1);
        for (const char* ally : {"ally_warrior", "ally_archer", "stone_giant"}) Request(ally, {x, 0, 0});
        x += 2;
    }
    // The requests must have become units before the battle starts, or there would be no armies to
    // send into it.
    Step(2);
    StartBattle();
    Step();

    // The battle may take up to two minutes of game time. Since it ends when either side is gone,
    // the count below tells that it was the enemies who lost.
    EXPECT_TRUE(StepUntil([] { return !CurrentGame().isCombatMode(); }, 120));
    EXPECT_EQ(CurrentGame().aliveEnemiesCount().value, 0);
}

}  // namespace
