/*
 * Checks how buildings train bots for free wait points, how warriors claim and fetch weapons from
 * the armoury, and how the hero's aura changes a bot's numbers. The fixture assembles points,
 * buildings and armouries as plain entities, without scenery or views. In the training tests the
 * points and buildings are set up first, then EndBattle sets the training off, and time is stepped
 * in multiples of the spawn time. The weapon tests start from a warrior whose claim the fixture
 * itself settles.
 */
#include "engine/navigation/path_agent.h"
#include "game/units/unit_queries.h"
#include "game/units/views/bot.h"
#include "tests/game/units/battlefield_test.h"

namespace {

class BotsTest : public BattlefieldTest {
protected:
    static constexpr float kSpawnTime = 2;
    static constexpr Vector3 kPickupPoint{-6, 0, 0};

    GameEntity& AddWaitPoint(UnitType type) {
        // Counted before the new entity gets its flag, so indices run 0, 1, 2 in the order of the
        // calls. Index 2, for instance, stands at x = 4.
        const int index = All(GameMatcher::BotWaitPoint()).count();
        GameEntity& point = PlaceObject({2.0f * static_cast<float>(index), 0, 5});
        point.isBotWaitPoint(true);
        point.AddBotWaitPointIndexPoint(index);
        point.AddBotWaitPointUnitType(type);
        point.AddBotWaitPointGameObject(point.transform().value);
        point.AddBotWaitPointHide(false);
        point.AddBotWaitPointPositionEmpty(true);
        return point;
    }

    /// A bought building that is idle.
    GameEntity& AddBuilding(UnitType type) {
        GameEntity& building = game().CreateEntity();
        // Golem buildings carry a different marker and a flag that tells whether their golem has
        // been made; every other type gets the warrior prefab.
        if (type == UnitType::Golem) {
            building.isGolemSpawnBuilding(true);
            building.AddGolemSpawned(false);
            building.AddBotUnitPrefab(Config().GolemPrefab);
        } else {
            building.isBotSpawnPoint(true);
            building.AddBotUnitPrefab(Config().GetUnit("BotWarrior"));
        }
        building.AddBuildPurchased(true);
        building.AddActive(true);
        building.AddBuildHide(false);
        // Trained bots take their armour level from this, which is why the first test expects 2.
        building.AddBuildUpgradeLevel(2);
        building.AddSpawnPoint({0, 0, -4});
        building.AddBotSpawnPointSpawnTime(kSpawnTime);
        return building;
    }

    // The weapon handed out is one level above the building: level 1 gives weapon level 2, and
    // level 2 gives 3.
    GameEntity& AddArmoury(int level) {
        GameEntity& armoury = game().CreateEntity();
        armoury.isBuild(true);
        armoury.isArmoury(true);
        armoury.AddPickupWeaponPoint(kPickupPoint);
        armoury.AddBuildUpgradeLevel(level);
        return armoury;
    }

    /// A warrior whose claim to a weapon has just been granted.
    GameEntity& PlaceClaimant() {
        GameEntity& bot = Place("ally_warrior", {});
        // Place has already used the frame that creates the warrior; its claim is looked for after
        // one more.
        Step();
        // Relies on there being exactly one open claim, so an earlier claimant's claim must be
        // gone before the next one is placed.
        GameEntity& claim = *All(GameMatcher::ClaimWeapon()).GetSingleEntity();
        EXPECT_EQ(claim.claimWeapon().value, IdOf(bot));
        // Destroying the claim and raising the move flag is all that granting amounts to here.
        claim.Destroy();
        bot.requestSetMoveStateGoForWeapon(true);
        return bot;
    }

    // No battle has to be running: the flag on a fresh entity is enough to set off what follows a
    // battle.
    void EndBattle() {
        game().CreateEntity().isBattleEnd(true);
        Step();
    }

    static bool IsFree(const GameEntity& point) { return point.botWaitPointPositionEmpty().value; }
    static int Bots() { return All(Units::LivingBots()).count(); }
};

// The points get the indices 0 (golem), 1 (hidden), 2 and 3, so a warrior building may fill only 2
// and 3. The second building is not bought and must add nothing.
TEST_F(BotsTest, ABuildingFillsTheOpenPointsOfItsKindOneSpawnTimeApart) {
    const GameEntity& golemPoint = AddWaitPoint(UnitType::Golem);
    GameEntity& hiddenPoint = AddWaitPoint(UnitType::warrior);
    hiddenPoint.ReplaceBotWaitPointHide(true);
    AddWaitPoint(UnitType::warrior);
    AddWaitPoint(UnitType::warrior);
    AddBuilding(UnitType::warrior);
    AddBuilding(UnitType::warrior).ReplaceBuildPurchased(false);
    EndBattle();

    // 1.9 s after the battle's end nobody is there yet; at 2.1 s the first bot has arrived.
    StepSeconds(kSpawnTime - 0.1f);
    EXPECT_EQ(Bots(), 0);
    StepSeconds(0.2f);
    ASSERT_EQ(Bots(), 1);
    EXPECT_EQ(All(Units::LivingBots()).First()->botWaitPointIndex().value, 2);
    EXPECT_EQ(All(Units::LivingBots()).First()->armorLevel().value, 2);
    // Another 6 s would be enough for three more bots, but only one open point is left, so the
    // count stops at 2.
    StepSeconds(3 * kSpawnTime);
    EXPECT_EQ(Bots(), 2);

    hiddenPoint.ReplaceBotWaitPointHide(false);
    game().CreateEntity().AddUserDataPlayerLevel(2);
    StepSeconds(kSpawnTime + 0.1f);
    EXPECT_EQ(Bots(), 3);
    EXPECT_TRUE(IsFree(golemPoint));
}

TEST_F(BotsTest, TrainingGoesOnInBattleButNoneBeginsAndAWonStageDropsIt) {
    // Far away and passive, this enemy keeps the battle from being won until the test kills it.
    GameEntity& enemy = PlaceDummy("beetle", {0, 0, 50});
    AddWaitPoint(UnitType::warrior);
    const GameEntity& secondPoint = AddWaitPoint(UnitType::warrior);
    const GameEntity& building = AddBuilding(UnitType::warrior);
    EndBattle();
    StartBattle();
    // The bot in training when the battle starts is still finished, and joins in combat mode. In 6
    // s a second could follow if training were allowed to begin.
    StepSeconds(3 * kSpawnTime);
    ASSERT_EQ(Bots(), 1);
    EXPECT_TRUE(All(Units::LivingBots()).First()->isCombatMode());
    EXPECT_TRUE(IsFree(secondPoint));

    // Killing the only enemy wins the stage. The second point is still free and 4 s would be
    // enough to fill it, yet no bot comes and no timer is left running.
    Kill(enemy);
    StepSeconds(2 * kSpawnTime);
    EXPECT_EQ(Bots(), 1);
    EXPECT_FALSE(building.hasBotSpawnPointSpawnTimer());
}

TEST_F(BotsTest, AGiantGoesStraightToItsPointAndItsBuildingMakesOnlyOne) {
    const GameEntity& point = AddWaitPoint(UnitType::Golem);
    AddWaitPoint(UnitType::Golem);
    AddBuilding(UnitType::Golem);
    EndBattle();
    // Five spawn times and a second free point would allow more giants; GetSingleEntity below
    // counts on there being just one.
    StepSeconds(5 * kSpawnTime);

    const GameEntity& giant = *All(Units::LivingBots()).GetSingleEntity();
    EXPECT_TRUE(giant.isMoveStateOnWaitPoint());
    EXPECT_THAT(PositionOf(giant), IsNear(PositionOf(point), 0.02f));
    EXPECT_TRUE(All(GameMatcher::ClaimWeapon()).empty());
}

TEST_F(BotsTest, FreeingTheGolemPointsLetsEveryGolemBuildingWorkAgain) {
    GameEntity& point = AddWaitPoint(UnitType::Golem);
    AddBuilding(UnitType::Golem).ReplaceBuildPurchased(false);
    GameEntity& second = AddBuilding(UnitType::Golem);
    EndBattle();
    // The flag is already up when the training starts, not only once the giant stands there.
    ASSERT_TRUE(second.golemSpawned().value);
    // Switched off so that the building cannot start on another giant and raise the flag again,
    // which would hide the reset.
    second.ReplaceActive(false);

    AddWaitPoint(UnitType::Golem);
    Step();
    EXPECT_TRUE(second.golemSpawned().value) << "a new point frees nothing";

    EndBattle();
    EXPECT_TRUE(IsFree(point));
    EXPECT_FALSE(second.golemSpawned().value);

    // As the reset for a new level does it.
    second.ReplaceGolemSpawned(true);
    // The point is already free, so writing the same value once more has to be enough to reset the
    // buildings.
    point.ReplaceBotWaitPointPositionEmpty(true);
    Step();
    EXPECT_FALSE(second.golemSpawned().value);
}

TEST_F(BotsTest, AWarriorFetchesItsWeaponTakesItsPlaceAndSharesInLaterUpgrades) {
    const GameEntity& point = AddWaitPoint(UnitType::warrior);
    GameEntity& armoury = AddArmoury(1);
    Tally pickups(GameMatcher::PickupWeapon());
    const GameEntity& bot = PlaceClaimant();

    ASSERT_TRUE(StepUntil([&] { return bot.weaponLevel().value > 0; }, 5));
    EXPECT_THAT(PositionOf(bot), IsNear(kPickupPoint, 0.3f));
    EXPECT_EQ(bot.weaponLevel().value, 2);
    ASSERT_TRUE(StepUntil([&] { return bot.isMoveStateOnWaitPoint(); }, 5));
    StepSeconds(0.5f);
    EXPECT_THAT(PositionOf(bot), IsNear(PositionOf(point), 0.02f));
    EXPECT_THAT(bot.transform().value->Forward(), IsNear(Vector3::Forward()));
    EXPECT_EQ(pickups.Take(), 1);

    const GameEntity& unarmed = Place("ally_warrior", {});
    // Only those who already carry a weapon gain from the upgrade: the first warrior now deals the
    // damage of weapon level 3, while the second, who has fetched nothing, stays at 0.
    armoury.ReplaceBuildUpgradeLevel(2);
    Step();
    EXPECT_EQ(bot.damage().value, bot.unitView().value->Damage(3));
    EXPECT_EQ(unarmed.weaponLevel().value, 0);
}

// Each Take empties the tally, so the three deaths are counted apart. A claim that was never
// returned would show as 0, one returned twice as 2.
TEST_F(BotsTest, AWarriorThatWillNeverReachTheArmouryGivesItsClaimBackOnce) {
    AddArmoury(0);
    Tally reclaims(GameMatcher::ReclaimWeapon());

    Kill(PlaceClaimant());
    EXPECT_EQ(reclaims.Take(), 1) << "dies as the claim is granted";

    GameEntity& walker = PlaceClaimant();
    // Ten frames are about 0.17 s, too short to cover the 6 units to the pickup point, so the
    // warrior dies still unarmed.
    Step(10);
    Kill(walker);
    EXPECT_EQ(reclaims.Take(), 1) << "dies on the way";

    GameEntity& charger = PlaceClaimant();
    Step(10);
    StartBattle();
    Step(20);
    EXPECT_EQ(charger.weaponLevel().value, 0);
    EXPECT_EQ(charger.aiRVOController().value->CollidesWith(), 5);
    EXPECT_NEAR(charger.richAiPath().value->radius, 0.405f, 0.006f);
    // The count that follows covers both the call to battle and the death, so giving the claim
    // back at each of them would be noticed.
    Kill(charger);
    EXPECT_EQ(reclaims.Take(), 1) << "is called into battle, and dies there";
}

TEST_F(BotsTest, TheAuraTakesHoldOnlyInBattleAndLastsUntilTheBotLeavesIt) {
    // Exactly 3 units from the bot, which equals the buff radius set below, so the edge still
    // counts as inside. The bot is a dummy and does not change this distance by walking.
    GameEntity& hero = PlaceHero({0, 0, 3});
    hero.AddPlayerBuffRadius(3);
    hero.AddPlayerBuffDamage(2);
    hero.AddPlayerBuffHealth(1);
    hero.AddPlayerBuffAttackRate(1.5f);
    const GameEntity& bot = PlaceDummy("ally_warrior", {});
    const auto buffs = [&] {
        return std::tuple(bot.buffDamage().value, bot.buffHealth().value, bot.buffAttackRate().value);
    };
    Step();
    // The neutral values: damage and health are bonuses that start at 0, the attack rate is a
    // factor that starts at 1.
    EXPECT_EQ(buffs(), std::tuple(0, 0, 1.0f));

    StartBattle();
    Step();
    // An aura that has taken hold outlasts the battle, as long as the bot stays in range.
    EndBattle();
    EXPECT_EQ(buffs(), std::tuple(2, 1, 1.5f));

    // 0.1 beyond the radius is enough to lose all three buffs, even with the battle over.
    MoveTo(hero, {0, 0, 3.1f});
    Step();
    EXPECT_EQ(buffs(), std::tuple(0, 0, 1.0f));
}

}  // namespace
