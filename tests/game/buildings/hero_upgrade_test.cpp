/*
 * Covers the pad on which the hero buys levels with gold, and what follows a purchase: a
 * celebration without controls, then possibly a camera showcase of the building that the level
 * opened. Some tests let the hero stand on the pad and pay by himself, while others put the price
 * in at once to reach a chosen moment. The checks around the celebration and the showcase depend
 * on exact waiting times, so a change to those durations has to be carried over here.
 */
#include "tests/game/buildings/base_fixture.h"

namespace {

class HeroUpgradeTest : public BaseFixture {
protected:
    // The index is the level the hero has now: entry 1 is the price of going from level 1 to level
    // 2. A level past the end of the list throws.
    static int PriceAt(int level) { return HeroZone().playerUpgradeZoneNextLevelMultiplyList().value.at(level); }

    /// Buys the level that opens the building, and waits for the end of the celebration.
    void LevelUpTo(const GameEntity& building) {
        SetHeroLevel(UnlockLevel(building) - 1);
        Buy(HeroZone());
        // The celebration ends about two seconds after the purchase, so this stops just behind it,
        // at the start of a showcase if there is one.
        StepSeconds(2.1f);
    }
};

TEST_F(HeroUpgradeTest, AHeroWhoStaysOnThePadPaysOnAfterEachCelebrationUntilTheCap) {
    PrepareProgress({{"UserDataGold", "200"}});
    StartPlaying();
    User().ReplaceUserDataMaxPlayerLevelOnGameLevel(3);
    StandIn(HeroZone());
    ASSERT_TRUE(StepUntil([] { return HeroLevel() == 2; }, 20));

    // Just before the end of the celebration the hero is still held and has paid nothing towards
    // level 3, although he stands on the pad.
    StepSeconds(1.9f);
    EXPECT_FALSE(CanSteer());
    EXPECT_EQ(Gold(), 200 - PriceAt(1));
    EXPECT_TRUE(Reads(HeroZone(), PriceAt(2)));
    StepSeconds(0.15f);
    EXPECT_TRUE(CanSteer());

    ASSERT_TRUE(StepUntil([] { return HeroLevel() == 3; }, 20));
    // He remains on the pad at the cap, so any further payment would show in the gold.
    StepSeconds(5);
    EXPECT_EQ(Gold(), 200 - PriceAt(1) - PriceAt(2));
    EXPECT_TRUE(Reads(*HeroZone().transform().value, "MAX"));
}

TEST_F(HeroUpgradeTest, LevelsPastThePriceListCostItsLastEntry) {
    StartPlaying();
    HeroZone().ReplacePlayerUpgradeZoneNextLevelMultiplyList({7, 8, 9});
    SetHeroLevel(5);
    EXPECT_EQ(HeroZone().buildPrice().value, 9);
}

TEST_F(HeroUpgradeTest, GoldPaidTowardsALevelSurvivesARestart) {
    PrepareLevels(5);
    StartPlaying();
    HeroZone().ReplaceCurrentCurrency(1);
    Settle();

    Quit();
    StartPlaying();
    EXPECT_EQ(HeroZone().currentCurrency().value, 1);
    EXPECT_TRUE(Reads(HeroZone(), PriceAt(5) - 1));
}

TEST_F(HeroUpgradeTest, ASavedAmountAboveThePriceBuysOneLevelButNonePastTheCap) {
    // The surplus of 9999 is not carried over: level 2 becomes 3 and goes no further, and at the
    // cap nothing is bought.
    for (const auto& [before, after] : {std::pair{2, 3}, {kCap, kCap}}) {
        PrepareLevels(before);
        PrepareBuilding("plUpgrade", {{"CurrentCurrency", "9999"}});
        StartPlaying();
        EXPECT_EQ(HeroLevel(), after);
        Quit();
    }
}

TEST_F(HeroUpgradeTest, TheCameraShowsEachNewBuildingAndThenGivesTheControlsBack) {
    StartPlaying();
    Buy(Barracks());
    for (const auto& [key, camera] : {std::pair{"botSpawn_1", 7}, {"armory", 9}, {"golemSpawnBuilding_0", 8}}) {
        SCOPED_TRACE(key);
        LevelUpTo(Building(key));
        EXPECT_EQ(LiveCamera(), camera);
        EXPECT_EQ(LiveCameraEntity().virtualCameraFollowTarget().value, Building(key).transform().value);
        EXPECT_FALSE(CanSteer());

        // The camera returns first and the controls follow within another second, so there is a
        // moment with the hero's camera but no steering.
        StepSeconds(1.5f);
        EXPECT_EQ(LiveCamera(), 0);
        EXPECT_FALSE(CanSteer());
        StepSeconds(1);
        EXPECT_TRUE(CanSteer());
    }

    LevelUpTo(Building("golemSpawnBuilding_1"));
    EXPECT_EQ(LiveCamera(), 0) << "the first golem building is not bought";
}

TEST_F(HeroUpgradeTest, PayingResumesAfterAShowcase) {
    PrepareProgress({{"UserDataGold", "200"}});
    StartPlaying();
    Buy(Barracks());
    // One level short of the armoury, so the hero's own payment sets off the showcase.
    SetHeroLevel(UnlockLevel(Armoury()) - 1);
    StandIn(HeroZone());
    ASSERT_TRUE(StepUntil([] { return User().isShowingBaseElementNow(); }, 20));

    const int gold = Gold();
    ASSERT_TRUE(StepUntil(CanSteer, 3));
    EXPECT_EQ(Gold(), gold);
    // The hero has not moved since he began to pay, so payment has to resume without a new step
    // onto the pad.
    EXPECT_TRUE(StepUntil([gold] { return Gold() < gold; }, 1));
}

TEST_F(HeroUpgradeTest, NothingIsShownBeforeTheFirstPurchase) {
    // The barracks are deliberately left unbought, unlike in the showcase tests above.
    StartPlaying();
    LevelUpTo(Building("botSpawn_1"));
    EXPECT_EQ(LiveCamera(), 0);
    EXPECT_TRUE(CanSteer());
}

TEST_F(HeroUpgradeTest, NothingIsShownWithCutscenesOff) {
    AmendContent("Configs/values/tutorial", R"({"disableCutscenes": true})");
    StartPlaying();
    Buy(Barracks());
    LevelUpTo(Building("botSpawn_1"));
    EXPECT_EQ(LiveCamera(), 0);
    EXPECT_TRUE(CanSteer());
}

}  // namespace
