/*
 * Drives the armoury through a running game, where silver put into its stock becomes weapons that
 * soldiers then take. The tests put the building into a known state by replacing components on its
 * entity, let game time pass, and compare the counters with each other, with the views under its
 * transform and with the soldiers' own weapon levels. Cases that depend on timing run at several
 * frame rates, while payment, arming and loading run once. Saves have to be prepared before the
 * game starts, and component changes come after it.
 */
#include "engine/storage/store.h"
#include "game/buildings/armoury/armoury_items.h"
#include "tests/game/buildings/base_fixture.h"

namespace {

class ArmouryTest : public BaseFixture {
protected:
    /// A bought armoury, and no soldiers to take its weapons.
    void OpenArmoury() {
        StartPlaying();
        SetHeroLevel(kCap);
        // No other building has been bought, and the base reveals nothing before a first purchase,
        // so the level alone would not bring the armoury up for sale.
        Armoury().ReplaceBuildHide(false);
        Buy(Armoury());
    }

    static int Stock() { return Armoury().currentQuantityResource().value; }
    static int Weapons() { return Armoury().armouryCurentQuantityWeapon().value; }
    static int Unclaimed() { return Armoury().armouryCurentQuantityAvailableWeapon().value; }

    template <class Item>
    static int Visible() {
        return static_cast<int>(Armoury().transform().value->FindAllInChildren<Item>().size());
    }
};

class ArmouryAtFrameRate : public ArmouryTest, public testing::WithParamInterface<int> {
protected:
    // The rate is set during construction, so it is in force before a test body starts the game.
    ArmouryAtFrameRate() { UseFrameRate(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(FramesASecond, ArmouryAtFrameRate, testing::Values(144, 60, 20, 10));

TEST_P(ArmouryAtFrameRate, EachSilverMakesTwoWeaponsUntilTheStockRunsOutOrTheRackIsFull) {
    struct Case {
        int stock, rackLimit, stockLeft, weapons;
    };
    OpenArmoury();
    // The limit decides whether another silver is started, and does not trim what that silver
    // yields. With five silver and a rack of 5, two silver give 4 weapons, which is still below 5,
    // so a third is used and the rack ends at 6 with 2 silver left.
    for (const Case& run : {Case{1, 6, 0, 2}, Case{2, 6, 0, 4}, Case{3, 6, 0, 6}, Case{5, 6, 2, 6}, Case{5, 5, 2, 6}}) {
        SCOPED_TRACE(fmt::format("{} silver for a rack of {}", run.stock, run.rackLimit));
        Armoury().ReplaceArmouryMaxQuantityWeapon(run.rackLimit);
        // One armoury serves all the cases, so weapons left from the previous run would count
        // towards the next limit unless both counts are cleared.
        Armoury().ReplaceArmouryCurentQuantityWeapon(0);
        Armoury().ReplaceArmouryCurentQuantityAvailableWeapon(0);
        Armoury().ReplaceCurrentQuantityResource(run.stock);
        StepSeconds(20);

        EXPECT_EQ(Stock(), run.stockLeft);
        EXPECT_EQ(Weapons(), run.weapons);
        // Without soldiers nothing is claimed, so both counts have to agree.
        EXPECT_EQ(Unclaimed(), run.weapons);
        EXPECT_EQ(Visible<SilverArmouryView>(), run.stockLeft);
        EXPECT_EQ(Visible<WeaponBox>(), run.weapons);
    }
}

TEST_P(ArmouryAtFrameRate, SilverThatArrivesJustAsTheLastRunsOutIsForgedToo) {
    OpenArmoury();
    Armoury().ReplaceCurrentQuantityResource(1);
    // Stops in the very frame that uses up the stock, so the second silver lands as close to the
    // end of the first as the frame rate allows.
    ASSERT_TRUE(StepUntil([] { return Stock() == 0; }, 10));
    Armoury().ReplaceCurrentQuantityResource(1);
    StepSeconds(10);
    EXPECT_EQ(Stock(), 0);
    EXPECT_EQ(Weapons(), 4);
}

TEST_P(ArmouryAtFrameRate, TheEndOfALevelEmptiesItEvenBetweenDeliveryAndBooking) {
    OpenArmoury();
    Armoury().ReplaceCurrentQuantityResource(3);
    // Waiting for the first booked weapon, not for a fixed time, puts the reset at the same point
    // of the work at each frame rate.
    ASSERT_TRUE(StepUntil([] { return Weapons() > 0; }, 10));
    Armoury().requestSetDefaultState(true);
    StepSeconds(10);
    EXPECT_EQ(Stock(), 0);
    EXPECT_EQ(Weapons(), 0);
    EXPECT_FALSE(IsShown(Armoury()));

    // Fails if the reset leaves the forging stuck or some of the old count behind.
    Armoury().ReplaceCurrentQuantityResource(1);
    EXPECT_TRUE(StepUntil([] { return Weapons() == 2; }, 10));
}

TEST_F(ArmouryTest, ThePadTakesThePriceAndThenSilverUpToTheLimit) {
    PrepareProgress({{"UserDataSilver", "200"}});
    StartPlaying();
    SetHeroLevel(kCap);
    Armoury().ReplaceBuildHide(false);
    // A full rack stops the forging, so the silver that the hero delivers stays in the stock and
    // the sum below comes out exactly.
    Armoury().ReplaceArmouryCurentQuantityWeapon(Armoury().armouryMaxQuantityWeapon().value);
    Settle();
    StandIn(Armoury());
    StepSeconds(20);

    const int limit = Armoury().armouryMaxResource().value;
    EXPECT_EQ(User().userDataSilver().value, 200 - Armoury().buildPrice().value - limit);
    EXPECT_TRUE(Reads(*Armoury().transform().value, fmt::format("{0} / {0}", limit)));

    Quit();
    StartPlaying();
    EXPECT_TRUE(Armoury().buildPurchased().value);
    EXPECT_EQ(Stock(), limit);
    // The test set only the weapon count, so the unclaimed count has to be rebuilt from it on
    // loading.
    EXPECT_EQ(Unclaimed(), Armoury().armouryMaxQuantityWeapon().value);
}

TEST_F(ArmouryTest, AsManySoldiersAreArmedAsThereAreWeaponsArchersToo) {
    for (const char* key : {"botSpawn_0", "botSpawn_1"}) {
        SCOPED_TRACE(key);
        OpenArmoury();
        Armoury().ReplaceCurrentQuantityResource(1);
        ASSERT_TRUE(StepUntil([] { return Stock() == 0; }, 10));
        Building(key).ReplaceBuildHide(false);
        Buy(Building(key));
        StepSeconds(20);

        int armed = 0;
        for (const GameEntity& bot : All(GameMatcher::Bot())) armed += bot.weaponLevel().value > 0 ? 1 : 0;
        EXPECT_EQ(armed, 2);
        // Guards the check above: with more than two soldiers, some had to go without a weapon.
        EXPECT_GT(All(GameMatcher::Bot()).count(), 2);
        EXPECT_EQ(Weapons(), 0);
        EXPECT_EQ(Unclaimed(), 0);
        Quit();
        // Otherwise the second round would load the buildings bought in the first.
        Service<Store>().DeleteAll();
    }
}

TEST_F(ArmouryTest, SavedNumbersOutOfRangeAreMadeGood) {
    PrepareLevels(kCap);
    PrepareBuilding("botSpawn_0", {{"BuildPurchased", "true"}});
    PrepareBuilding("armory", {{"CurrentCurrency", "9999"},
                               {"BuildUpgradeLevel", "99"},
                               {"CurrentQuantityResource", "9999"},
                               {"ArmouryCurentQuantityWeapon", "-5"}});
    StartPlaying();

    EXPECT_TRUE(Armoury().buildPurchased().value);
    EXPECT_TRUE(Reads(*Armoury().transform().value, "max"));
    EXPECT_EQ(Stock(), Armoury().armouryMaxResource().value);
    EXPECT_EQ(Unclaimed(), 0);
    EXPECT_TRUE(StepUntil([] { return Weapons() == 2; }, 10));
}

}  // namespace
