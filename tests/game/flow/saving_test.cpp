/*
 * Plays a stage to some point, quits, starts again and compares what came back with what was
 * there: the dead, loose coins, warriors, buildings, villagers and the chest. Restart is the path
 * most tests take, and it lets a few frames pass before quitting so that a pending save is
 * written. Other tests seed the saved progress directly and check how it is read. Since the store
 * outlives a Quit, tests that loop over cases depend on what the earlier pass left there, or clear
 * it.
 */
#include "engine/storage/store.h"
#include "game/economy/coins/coin_requests.h"
#include "tests/support/stage_test.h"

namespace {

using testing::ElementsAre;

class SavingTest : public StageTest {
protected:
    // The three frames come first because a save asked for by the last action is carried out by a
    // later frame; quitting at once could leave it out.
    void Restart() {
        Step(3);
        Quit();
        StartPlaying();
    }

    // Counts coins of one metal lying about on the stage. Coins in the numbered piles and coins
    // carried over from an earlier stage are left out, as they are kept separately.
    static int LooseCoins(const Matcher<GameEntity>& metal) {
        return Count(GameMatcher::AllOf(GameMatcher::Money(), GameMatcher::UnStackedMoney(), metal)
                         .NoneOf(GameMatcher::StarterMoney(), GameMatcher::SecondMoney(), GameMatcher::ThirdMoney(),
                                 GameMatcher::FourthMoney(), GameMatcher::FifthMoney(),
                                 GameMatcher::TransferedMoney()));
    }
    static int CarriedOver() { return Count(GameMatcher::AllOf(GameMatcher::Money(), GameMatcher::TransferedMoney())); }
    void StartBattle() {
        game().CreateEntity().isBattleStart(true);
        Step(2);
    }
    // The chest appears some time after the stage is cleared, hence the wait of up to 10 s.
    // ASSERT_TRUE returns from the function it stands in, so this helper has to be void.
    void AwaitChest() {
        ASSERT_TRUE(StepUntil([] { return Count(GameMatcher::ChestSpawned()) == 1; }, 10));
        Step(3);
    }
};

TEST_F(SavingTest, AStageLeftHalfwayComesBackWithItsDeadItsCoinsAndItsArmy) {
    StartPlaying();
    RaiseArmy(2);
    KillSquad(1);
    const int armySize = static_cast<int>(User().listOfAliveBot().value.size());
    EXPECT_GE(armySize, 2);
    Restart();

    EXPECT_TRUE(Barracks().buildPurchased().value);
    EXPECT_EQ(Count(Units::LivingBots().AllOf(GameMatcher::SavedUnit())), armySize);
    // The stage has two squads of two. Squad 1 died before the restart, so the two enemies left
    // must belong to squad 0.
    EXPECT_EQ(Count(Units::LivingEnemies()), 2);
    EXPECT_EQ(First(Units::LivingEnemies()).squadIndex().value, 0);
    // Two dead enemies left one gold coin each. Four coins here would mean that restoring the dead
    // had paid for them again.
    EXPECT_EQ(LooseCoins(GameMatcher::Gold()), 2) << "the dead do not pay twice";
    EXPECT_TRUE(Villager().isLockedVillager());
}

TEST_F(SavingTest, ArchersAreNotRestoredButTheirLodgeTrainsNewOnes) {
    const auto archers = [] { return Units::LivingBots().AllOf(GameMatcher::Archer()); };
    PrepareProgress({{"UserDataPlayerLevel", "5"}});
    StartPlaying();
    RaiseArmy(1);
    // Paying the full price into each bot spawn point gets the lodge built without collecting
    // coins for it.
    for (GameEntity& building : All(GameMatcher::BotSpawnPoint()))
        building.ReplaceCurrentCurrency(building.buildPrice().value);
    ASSERT_TRUE(StepUntil([&] { return Count(archers()) > 0; }, 30));
    Restart();

    // Archers may already be training again at this moment, so the check is on the SavedUnit mark
    // and not on the number of archers.
    EXPECT_EQ(Count(archers().AllOf(GameMatcher::SavedUnit())), 0);
    EXPECT_TRUE(StepUntil([&] { return Count(archers()) > 0; }, 30));
}

TEST_F(SavingTest, AFreedVillagerStaysFreeAndALootedChestStaysEmpty) {
    StartPlaying();
    ClearStage();
    Restart();
    EXPECT_TRUE(Villager().isFreeVillager());
    EXPECT_TRUE(Flag().availableWinnerFlag().value);
    EXPECT_EQ(User().listOfFreeVillagers().value.size(), 1U);

    AwaitChest();
    GoTo(kCage);
    ASSERT_TRUE(StepUntil([] { return Count(GameMatcher::ChestIsEmpty()) == 1; }, 10));
    // Coins from the chest take a while to reach the purse. The total is compared for equality
    // after the restart, so it is read once it has settled.
    StepSeconds(2);
    const int silver = User().userDataSilver().value;
    EXPECT_GT(silver, 0);
    Restart();

    AwaitChest();
    // Going back to the cage gives the chest the same chance to pay as before; unchanged silver
    // and no loose coins show that it did not.
    GoTo(kCage);
    StepSeconds(2);
    EXPECT_FALSE(First(GameMatcher::ChestView()).transform().value->IsActiveSelf());
    EXPECT_EQ(User().userDataSilver().value, silver);
    EXPECT_EQ(LooseCoins(GameMatcher::Silver()), 0);
}

TEST_F(SavingTest, WhatHappensInABattleIsSavedOnlyWhenItEnds) {
    // The order matters, as both passes share one store. The unfinished battle goes first and
    // leaves nothing saved, so the second pass again finds four enemies and an unbuilt barracks.
    for (const bool battleEnds : {false, true}) {
        StartPlaying();
        StartBattle();
        Barracks().ReplaceCurrentCurrency(Barracks().buildPrice().value);
        KillSquad(0);
        // The purchase does go through during the battle. Its absence after the restart therefore
        // comes from the save and not from a failed payment.
        ASSERT_TRUE(Barracks().buildPurchased().value);
        if (battleEnds) KillSquad(1);
        Restart();

        EXPECT_EQ(Barracks().buildPurchased().value, battleEnds);
        EXPECT_EQ(Count(Units::LivingEnemies()), battleEnds ? 0 : 4);
        // Four dead enemies leave four gold coins once the battle is over. When it was cut short
        // the enemies are alive again, and no coin of theirs may exist.
        EXPECT_EQ(LooseCoins(GameMatcher::Gold()), battleEnds ? 4 : 0);
        Quit();
    }
}

TEST_F(SavingTest, CoinsScatteredByTheHerosDeathAreKept) {
    PrepareProgress({{"UserDataGold", "3"}});
    StartPlaying();
    GoTo(kFlag);
    Hero().ReplaceHealth(0);
    Step(4);
    Restart();

    // The three coins move from the purse to the ground: 0 + 3 is the same sum as before, so none
    // is lost or doubled.
    EXPECT_EQ(User().userDataGold().value, 0);
    EXPECT_EQ(LooseCoins(GameMatcher::Gold()), 3);
}

TEST_F(SavingTest, JustAfterACaptureOnlyTheCarriedOverCoinsAreLeftOfTheStage) {
    StartPlaying();
    RaiseArmy(1);
    RequestCoin(game(), Metal::Silver).isSecondMoney(true);  // a pile's coin has no position
    RequestCoin(game(), Metal::Silver).isSilverForConvertor(true);
    ClearStage();
    CaptureFlag();
    // StarterMoney is left out of this count but not out of CarriedOver below, so the two agree
    // only if no carried coin comes back as a starter coin.
    const int carried = Count(
        GameMatcher::AllOf(GameMatcher::Money(), GameMatcher::TransferedMoney()).NoneOf(GameMatcher::StarterMoney()));
    EXPECT_GE(carried, 6);
    const Vector3 pile = PositionOf(First(GameMatcher::AllOf(GameMatcher::StarterMoney(), GameMatcher::Stack())));
    // Carried coins are recorded at the starter pile's x and z with a height of 0.2, and not where
    // they lay when the flag was taken.
    EXPECT_THAT(
        User().listOfTransferedMoney().value,
        testing::Contains(testing::Field(&SavableMoneyinTransferedStack::position, Vector3{pile.x, 0.2f, pile.z})));
    Restart();

    // The next stage is already the current one although the test did not wait for it to load, so
    // the restart opens stage 1 with its full four enemies.
    EXPECT_EQ(User().userDataGameLevelStage().value, 1);
    EXPECT_EQ(CarriedOver(), carried);
    EXPECT_EQ(LooseCoins(GameMatcher::Gold()), 0);
    EXPECT_EQ(Count(GameMatcher::SavedUnit()), 0);
    EXPECT_EQ(Count(Units::LivingEnemies()), 4);
    EXPECT_TRUE(Villager().isLockedVillager());
}

TEST_F(SavingTest, SurvivorsAndVillagersOfOneStageLeaveNoTraceInTheNext) {
    StartPlaying();
    RaiseArmy(1);
    Restart();
    // Without a restored survivor the later check for none would pass on its own, so its presence
    // is asserted first.
    ASSERT_GT(Count(GameMatcher::SavedUnit()), 0);
    ClearStage();
    CaptureFlag();
    AwaitNextStage();
    EXPECT_EQ(Count(GameMatcher::SavedUnit()), 0);
    Restart();

    EXPECT_EQ(Count(Units::LivingEnemies()), 4);
    EXPECT_FALSE(Villager().isFreeVillager());
}

TEST_F(SavingTest, VillagersFreedOnAStageAreNotFreedOnTheNext) {
    constexpr Vector3 kSecondCageDoor{6, 0, 26};
    // The return type is spelled out because a lambda's deduced type would drop the reference and
    // copy the entity.
    const auto villager = [](int index) -> GameEntity& {
        return *All(GameMatcher::Villager()).Find([index](const GameEntity& one) {
            return one.index().value == index;
        });
    };
    // A flag taken in the middle of a level, and one that completes it.
    for (const bool completesLevel : {false, true}) {
        AddSecondCage();
        if (completesLevel) UseLevels({1, 1});
        StartPlaying();
        ClearStage();
        // Clearing the stage frees villager 0 alone; the second cage opens when the hero walks up
        // to its door.
        GoTo(kSecondCageDoor);
        ASSERT_TRUE(villager(1).isFreeVillager());
        CaptureFlag();
        if (completesLevel) {
            // A completed level does not lead straight to the next stage: the button is pressed,
            // the loading timer has to run out, and play is then entered by a transition.
            Tap("ContinueButton");
            ASSERT_TRUE(StepUntil([] { return All(GameMatcher::LoadTransitionTimer()).empty(); }, 10));
            AppStateEntity().transitionGame(true);
            Step(5);
        } else {
            AwaitNextStage();
        }
        ASSERT_TRUE(villager(0).isLockedVillager());
        // Villager 0 is freed on the new stage as well and villager 1 is not. After the restart, a
        // free villager 1 could come only from the list of the stage before.
        ClearStage();
        Restart();

        EXPECT_TRUE(villager(0).isFreeVillager()) << completesLevel;
        EXPECT_FALSE(villager(1).isFreeVillager()) << completesLevel;
        Quit();
        // The next pass must not find this one's progress, and Quit by itself leaves the store
        // filled.
        Service<Store>().DeleteAll();
    }
}

TEST_F(SavingTest, ACompletedLevelTakesTheCarriedOverCoinsWithIt) {
    PrepareProgress(
        {{"UserDataGameLevel", "1"}, {"ListOfTransferedMoney", R"([{"isGold": true}, {"isSilver": true}])"}});
    StartPlaying();
    // The two seeded coins must be on the stage first, or finding none at the end would prove
    // nothing.
    ASSERT_EQ(CarriedOver(), 2);
    ClearStage();
    CaptureFlag();
    Tap("ContinueButton");
    Restart();

    // Taking the flag of row 1 completes the level, and the continue button takes the row back to
    // 0.
    EXPECT_EQ(User().userDataGameLevel().value, 0);
    EXPECT_EQ(CarriedOver(), 0);
}

TEST_F(SavingTest, OnlyWarriorsOfAKnownClassComeBackAndTheyTakeTheLowestPoints) {
    PrepareProgress({{"ListOfAliveBot", R"([
        {"isWarrior": true, "armorLevel": 2, "weaponLevel": 1, "indexPoint": 4, "type": "BotWarrior"},
        {"isGolem": true, "indexPoint": 1, "type": "BotIronGolem"},
        {"isWarrior": true, "indexPoint": 2, "type": "Nobody"},
        {"isWarrior": true, "armorLevel": 99, "weaponLevel": -5, "indexPoint": 0, "type": "BotWarrior"}])"}});
    std::vector<std::string> warnings;
    // The callback holds a reference to the local list, so it is removed as soon as the start is
    // over, before the list can go out of scope.
    const int ticket = Log::Received().Add([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    StartPlaying();
    Log::Received().Remove(ticket);
    EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr(R"("Nobody")")));

    std::vector<int> takenPoints;
    for (const GameEntity& point : All(GameMatcher::BotWaitPoint())) {
        if (!point.botWaitPointPositionEmpty().value) takenPoints.push_back(point.botWaitPointIndexPoint().value);
    }
    // The saved points are 4 and 0, yet points 0 and 1 are taken. Points are given out afresh in
    // list order, so the warrior saved at 4 comes first and stands at 0. The golem and the
    // "Nobody" entry take no point.
    EXPECT_THAT(takenPoints, ElementsAre(0, 1));
    ASSERT_EQ(Count(Units::LivingBots()), 2);
    const GameEntity& first = First(Units::LivingBots());
    EXPECT_EQ(first.botWaitPointIndex().value, 0);
    EXPECT_EQ(first.armorLevel().value, 2);
    EXPECT_EQ(first.weaponLevel().value, 1);
    // The entry with armor 99 and weapon -5 still counts: levels out of range do not cost a
    // warrior his place.
    EXPECT_EQ(CurrentGame().aliveBotsCount().value, 2);
}

TEST_F(SavingTest, AWarriorOfTheLeastOrGreatestLevelsComesBackAndGoesToBattle) {
    // Both ends of the int range are tried on both levels, crosswise. Adding to or subtracting
    // from such a value would overflow, and the battle puts the levels to use after loading.
    PrepareProgress({{"ListOfAliveBot", R"([
        {"isWarrior": true, "armorLevel": -2147483648, "weaponLevel": 2147483647, "indexPoint": 0, "type": "BotWarrior"},
        {"isWarrior": true, "armorLevel": 2147483647, "weaponLevel": -2147483648, "indexPoint": 1, "type": "BotWarrior"}])"}});
    StartPlaying();
    StartBattle();
    StepSeconds(3);
    EXPECT_EQ(Count(Units::LivingBots()), 2);
}

}  // namespace
