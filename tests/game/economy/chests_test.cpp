/*
 * Follows chests from rising to being looted, and checks the rules that decide whether a lagging
 * player is helped with gold. The chest tests run the whole game: a chest is raised, the hero is
 * placed near it and frames pass until its coins are made and picked up. The help test runs its
 * systems by hand on prepared user data. Both meet in the stored percentage of unpaid gold, which
 * decides whether a chest holds gold as well.
 */
#include "game/economy/chests/chest_money_pack_view.h"
#include "game/economy/chests/help_with_gold_for_user_reactive_systems.h"
#include "tests/game/economy/economy_test.h"

namespace {

class ChestsTest : public EconomyTest {
protected:
    static constexpr Vector3 kFarFromTheBase{0, 0, 5};

    ChestsTest() {
        // The starter and side piles are switched off so that the silver counted comes from chests
        // alone. The percentage of 50 is the threshold that the help cases are built around.
        AmendContent("Configs/values/game", R"({"chestPackPrefab": "economy/chest", "percentOfLoosedGold": 50,
                                                "DontSpawnAdditionalStacks": true, "starterMoneyStackAmount": 0})");
    }

    static GameEntity& RaiseChest(Vector3 spot) {
        return Config().ChestPackPrefab().Instantiate(spot, Quaternion::Identity()).Appear(0);
    }

    /// Opens the chest and steps back before any coin can be taken.
    void OpenAndLeave(const GameEntity& chest) {
        StandAt(chest);
        // Two seconds leave room for the rise, during which a chest does not open.
        ASSERT_TRUE(StepUntil([&chest] { return chest.isOpen(); }, 2));
        StandAt(kOpenGround);
        StepSeconds(1);
    }

    /// Runs the help's own rules on the capture of a flag, with the hero at level 2 and 50 gold paid towards level 3.
    static void CaptureFlag(int levelNumber, int stage, int cap, std::vector<int> prices) {
        GameEntity& shrine = First(GameMatcher::PlayerUpgradeZone());
        shrine.ReplacePlayerUpgradeZoneNextLevelMultiplyList(std::move(prices));
        shrine.ReplaceCurrentCurrency(50);
        User().ReplaceUserDataGameLevelNumber(levelNumber);
        User().ReplaceUserDataGameLevelStage(stage);
        User().ReplaceUserDataPlayerLevel(2);
        User().ReplaceUserDataMaxPlayerLevelOnGameLevel(cap);
        // Built before the request is created, because reactive systems gather changes only from
        // their construction on.
        HelpWithGoldForUserReactiveSystems systems(contexts());
        // The real result is never negative, so a -1 that survives Execute shows that the rules
        // left the value alone.
        User().ReplaceUserDataPercentOfLoosedGold(-1);
        game().CreateEntity().requestCapturedWinnerFlag(true);
        systems.Execute();
    }
};

TEST_F(ChestsTest, AChestRisesOpensGivesItsSilverAndVanishes) {
    StartPlaying();
    StandAt(kFarFromTheBase);
    const GameEntity& chest = RaiseChest(kFarFromTheBase + Vector3{0.5f, 0, 0});

    // The rise ends between 0.95 and 1.25 seconds, although the hero stands half a metre away from
    // the start.
    StepSeconds(0.95f);
    EXPECT_FALSE(chest.isOpen()) << "not while it rises, however near the hero is";
    ASSERT_TRUE(StepUntil([&chest] { return chest.isChestIsFull(); }, 0.3f));
    EXPECT_TRUE(chest.isChestSpawned());
    EXPECT_EQ(chest.count().value, Config().chestSilverCount);
    StepSeconds(0.4f);
    EXPECT_EQ(Silver(), 0) << "the coins are still in the air";

    StepSeconds(1);
    EXPECT_EQ(Silver(), Config().chestSilverCount);
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(chest.isChestIsEmpty());
    EXPECT_FALSE(ObjectOf(chest).IsActiveSelf());
}

TEST_F(ChestsTest, AChestOpensWithinAMetreAndAHalf) {
    StartPlaying();
    const GameEntity& chest = RaiseChest(kFarFromTheBase);
    StandAt(kFarFromTheBase + Vector3{1.5f, 0, 0});
    StepSeconds(1.5f);
    EXPECT_FALSE(chest.isOpen()) << "its height counts too";

    // With a reach of 1.5, a chest 1.5 away sideways is too far as soon as its height differs at
    // all. At 1.45 the height may differ by about 0.38, since 1.5² - 1.45² = 0.1475.
    StandAt(kFarFromTheBase + Vector3{1.45f, 0, 0});
    Step(2);
    EXPECT_TRUE(chest.isOpen());
}

TEST_F(ChestsTest, APlayerWhoLagsBehindFindsGoldTooAndEachChestHasItsOwnCoins) {
    // Exactly the threshold, which already counts as lagging behind.
    PrepareProgress({{"UserDataPercentOfLoosedGold", "50"}});
    StartPlaying();
    const GameEntity& first = RaiseChest(kFarFromTheBase);
    // Six metres apart, so that standing at one chest neither opens nor empties the other.
    const GameEntity& second = RaiseChest(kFarFromTheBase + Vector3{6, 0, 0});
    OpenAndLeave(first);
    OpenAndLeave(second);

    for (const GameEntity* chest : {&first, &second}) {
        EXPECT_TRUE(chest->isChestIsFull());
        EXPECT_EQ(chest->chestSilverCount().value, Config().chestSilverCount);
        EXPECT_EQ(chest->chestGoldCount().value, Config().chestGoldCount);
    }
    for (const GameEntity* chest : {&first, &second}) {
        StandAt(*chest);
        StepSeconds(1);
    }
    EXPECT_EQ(Silver(), 2 * Config().chestSilverCount);
    EXPECT_EQ(Gold(), 2 * Config().chestGoldCount);
}

TEST_F(ChestsTest, AChestLootedInAnEarlierRunGivesNothingAndGoesWithTheLevel) {
    StartPlaying();
    GameEntity& chest = RaiseChest(kFarFromTheBase);
    // Set before the hero comes near: with this mark the chest still opens, but no coin is made.
    chest.isChestSavable(true);
    OpenAndLeave(chest);
    EXPECT_TRUE(All(GameMatcher::Money()).empty());

    AppStateEntity().transitionCompleteLevel(true);
    Step();
    EXPECT_TRUE(All(GameMatcher::ChestMoney()).empty());
}

TEST_F(ChestsTest, HelpComesWhenEnoughOfTheLevelsGoldIsUnpaid) {
    BootToMenu();
    constexpr float kUnchanged = -1;
    struct Case {
        const char* name;
        int levelNumber;
        int stage;
        int cap;
        std::vector<int> prices;
        float percent;
    };
    // The percentage is what is unpaid of all prices up to the cap, leaving out the first entry.
    // Far behind: 100 + 200 + 300 = 600 in total, 100 + 50 = 150 paid, 450 unpaid, hence 75. At
    // the threshold: 150 of 300, the 7 being ignored. Beyond the list its last price is used
    // again: six levels at 100 make 600, so 75 once more. With a cap of 1 the total is zero and
    // the answer is 0, not a division by zero.
    const Case cases[] = {
        {"far behind", 2, 0, 4, {0, 100, 200, 300}, 75},
        {"exactly at the threshold", 2, 0, 3, {7, 100, 200}, 50},
        {"keeping up", 2, 0, 3, {0, 100, 100}, 25},
        {"a cap beyond the prices", 2, 0, 7, {0, 100}, 75},
        {"nothing to buy", 2, 0, 1, {0, 100}, 0},
        {"an early level", 1, 0, 4, {0, 100, 200, 300}, kUnchanged},
        {"a later stage", 2, 1, 4, {0, 100, 200, 300}, kUnchanged},
    };
    for (const Case& c : cases) {
        CaptureFlag(c.levelNumber, c.stage, c.cap, c.prices);
        EXPECT_FLOAT_EQ(User().userDataPercentOfLoosedGold().value, c.percent) << c.name;
        EXPECT_EQ(User().userDataHelpToPlayerWithGold().value, c.percent >= 50) << c.name;
    }

    User().ReplaceUserDataGameLoop(true);
    // The same input as the first case, so only the repeating levels can make the difference.
    CaptureFlag(2, 0, 4, {0, 100, 200, 300});
    EXPECT_EQ(User().userDataPercentOfLoosedGold().value, kUnchanged) << "while levels repeat";
}

}  // namespace
