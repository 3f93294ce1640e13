/*
 * Follows the buildings that raise soldiers and golems from the first coin through upgrades,
 * restarts and the reset between levels. Where payment itself is under test, the hero stands on
 * the pad and spends silver; elsewhere the price is set directly on the zone and his silver stays
 * untouched. Each building has a separate upgrade zone, found through the building's hash code,
 * and that one zone is used again for each further upgrade. Content changes and saves have to be
 * in place before the game starts.
 */
#include "engine/storage/store.h"
#include "tests/game/buildings/base_fixture.h"

namespace {

class SpawnBuildingTest : public BaseFixture {
protected:
};

TEST_F(SpawnBuildingTest, TheHeroPaysThePriceAndNoMoreAndTheFirstSoldierComesAtOnce) {
    PrepareProgress({{"UserDataSilver", "100"}});
    StartPlaying();
    const int price = Barracks().buildPrice().value;
    EXPECT_TRUE(Reads(Barracks(), price));

    StandIn(Barracks());
    // Payment goes coin by coin, so the label can be checked after the first one.
    ASSERT_TRUE(StepUntil([] { return Barracks().currentCurrency().value == 1; }, 1));
    EXPECT_TRUE(Reads(Barracks(), price - 1));
    ASSERT_TRUE(StepUntil([] { return Barracks().buildPurchased().value; }, 20));
    EXPECT_EQ(Barracks().botSpawnPointTargetPointForBotIndex().value, 0);
    Settle();
    EXPECT_GE(Count(GameMatcher::Bot()), 1);

    // The hero is still on the pad, so this second would reveal coins taken beyond the price.
    StepSeconds(1);
    EXPECT_EQ(Silver(), 100 - price);
    // The paid amount stays in the record after the purchase and is not set back to zero.
    EXPECT_EQ(Stored("botSpawn_0"), fmt::format(R"({{"BuildPurchasedComponent":true,"BuildUpgradeLevelComponent":0,)"
                                                R"("CurrentCurrencyComponent":{},"NewBuildingComponent":true}})",
                                                price));
}

TEST_F(SpawnBuildingTest, SoldiersComeInPairsWhenSoConfigured) {
    for (const bool pairs : {false, true}) {
        AmendContent("Configs/values/game", fmt::format(R"({{"spawnSecondBot": {}}})", pairs));
        StartPlaying();
        Buy(Barracks());
        Settle();
        EXPECT_EQ(Count(GameMatcher::Bot()), pairs ? 2 : 1);
        Quit();
        // Without this the barracks would already be bought when the second setting is tried.
        Service<Store>().DeleteAll();
    }
}

TEST_F(SpawnBuildingTest, GolemBuildingsGoOnSaleInTurnAndEachRaisesOneGiant) {
    PrepareLevels(kCap);
    StartPlaying();
    Buy(Barracks());
    GameEntity& second = Building("golemSpawnBuilding_1");
    EXPECT_FALSE(IsShown(second));

    Buy(Building("golemSpawnBuilding_0"));
    EXPECT_TRUE(IsShown(second));
    // Long enough for a second golem to appear if the building kept on raising them as the
    // barracks do with soldiers.
    StepSeconds(20);
    EXPECT_EQ(Count(GameMatcher::IronGolem()), 1);

    Buy(second);
    EXPECT_EQ(Count(GameMatcher::IronGolem()), 2);
}

TEST_F(SpawnBuildingTest, AnUpgradeWaitsForTheHerosLevelAndArmoursTheNextSoldiers) {
    StartPlaying();
    GameEntity& zone = UpgradeZoneOf(Barracks());
    // The level is met first, so only the missing purchase can be hiding the zone.
    SetHeroLevel(UnlockLevel(zone));
    EXPECT_FALSE(IsShown(zone)) << "the building is not bought";
    Buy(Barracks());
    EXPECT_TRUE(Reads(zone, zone.upgradePrice().value));

    Buy(zone);
    EXPECT_EQ(Barracks().buildUpgradeLevel().value, 1);
    EXPECT_FALSE(IsShown(zone));
    const auto isArmoured = [](const GameEntity& bot) { return bot.armorLevel().value == 1; };
    // Soldiers raised before the upgrade need not change, so one armoured bot is enough.
    EXPECT_TRUE(StepUntil([&] { return All(GameMatcher::Bot()).Find(isArmoured); }, 10));

    // The zone now holds the terms of the second upgrade, so this reads a higher requirement than
    // the same call did at the start.
    SetHeroLevel(UnlockLevel(zone));
    EXPECT_TRUE(Reads(zone, zone.upgradePrice().value));
}

TEST_F(SpawnBuildingTest, AfterARestartTheNextUpgradeIsOfferedOnTheSameTerms) {
    PrepareLevels(kCap);
    StartPlaying();
    Buy(Barracks());
    Buy(UpgradeZoneOf(Barracks()));
    // These are the terms of the second upgrade, noted after the first was bought, to be compared
    // with what the restart offers.
    const int price = UpgradeZoneOf(Barracks()).upgradePrice().value;
    const int requirement = UnlockLevel(UpgradeZoneOf(Barracks()));

    Quit();
    StartPlaying();
    GameEntity& zone = UpgradeZoneOf(Barracks());
    EXPECT_TRUE(Reads(zone, price));
    EXPECT_EQ(UnlockLevel(zone), requirement);
    Buy(zone);
    EXPECT_EQ(Barracks().buildUpgradeLevel().value, 2);
}

TEST_F(SpawnBuildingTest, AFullyUpgradedBuildingTakesNoFurtherCoinEvenAtTenFramesASecond) {
    // Long frames make it more likely that a payment overshoots the last price.
    UseFrameRate(10);
    PrepareProgress({{"UserDataSilver", "500"}});
    StartPlaying();
    SetHeroLevel(kCap);
    Buy(Barracks());
    GameEntity& zone = UpgradeZoneOf(Barracks());
    while (zone.upgradeCurrentLevel().value < zone.upgradeMaxLevel().value - 1) Buy(zone);
    // The upgrades up to here were set directly and cost no silver, so the last price is all that
    // may be missing from the 500.
    const int price = zone.upgradePrice().value;

    StandIn(zone);
    ASSERT_TRUE(StepUntil([] { return Barracks().buildMaxLevel().value; }, 60));
    StepSeconds(2);
    EXPECT_EQ(Silver(), 500 - price);
    EXPECT_FALSE(IsShown(zone));
}

TEST_F(SpawnBuildingTest, SavedNumbersOutOfRangeAreMadeGood) {
    PrepareLevels(kCap);
    // The save does not say that the building was bought, but the amount covers the price, so
    // loading has to complete the purchase.
    PrepareBuilding("botSpawn_0", {{"CurrentCurrency", "9999"}});
    PrepareBuilding("botSpawn_1", {{"BuildPurchased", "true"}, {"BuildUpgradeLevel", "77"}});
    PrepareBuilding("botSpawn_2", {{"BuildPurchased", "true"}, {"BuildUpgradeLevel", "-3"}});
    // This is the lowest 32-bit integer, and subtracting it from a price would overflow. The label
    // has to show the full price, as if nothing had been paid.
    PrepareBuilding("botSpawn_3", {{"CurrentCurrency", "-2147483648"}});
    StartPlaying();

    EXPECT_TRUE(Barracks().buildPurchased().value) << "more than the price was paid";
    EXPECT_TRUE(Building("botSpawn_1").buildMaxLevel().value);
    EXPECT_FALSE(IsShown(UpgradeZoneOf(Building("botSpawn_1"))));
    EXPECT_EQ(Building("botSpawn_2").buildUpgradeLevel().value, 0);
    EXPECT_TRUE(Reads(Building("botSpawn_3"), Building("botSpawn_3").buildPrice().value));
}

TEST_F(SpawnBuildingTest, TheNextLevelStartsWithAnEmptyBaseAndTheSameHero) {
    PrepareLevels(kCap);
    StartPlaying();
    GameEntity& zone = UpgradeZoneOf(Barracks());
    // Noted before the upgrade is bought, because the zone's price then moves on to the next step.
    const int firstUpgradePrice = zone.upgradePrice().value;
    for (GameEntity* bought : {&Barracks(), &zone, &Building("golemSpawnBuilding_0")}) Buy(*bought);

    ResetForNextLevel();
    EXPECT_TRUE(Reads(Barracks(), Barracks().buildPrice().value));
    EXPECT_EQ(Barracks().buildUpgradeLevel().value, 0);
    EXPECT_FALSE(IsShown(zone));
    EXPECT_FALSE(IsShown(Building("golemSpawnBuilding_0")));
    EXPECT_FALSE(IsShown(First(GameMatcher::GolemWaitArea())));
    EXPECT_EQ(HeroLevel(), kCap);

    // The first purchase of the new level reveals the first golem building again, while the second
    // waits for it once more, so the earlier purchase must have been forgotten.
    Buy(Barracks());
    EXPECT_TRUE(Reads(zone, firstUpgradePrice));
    EXPECT_TRUE(IsShown(Building("golemSpawnBuilding_0")));
    EXPECT_FALSE(IsShown(Building("golemSpawnBuilding_1")));
}

}  // namespace
