/*
 * Tests paying at two depths. The decision tests run the spending systems on bare entities: a zone
 * is entered, a tick is ended by hand, and the flag left on the zone tells what was decided. The
 * later tests play the whole game at the barracks and watch coins, timers and the price paid. In
 * both, a tick ends in at most one coin, and paying it starts the next tick, so a refused payment
 * breaks the chain.
 */
#include "game/economy/spending/spend_money_systems.h"
#include "tests/game/economy/economy_test.h"

namespace {

using Is = GameComponentsLookup;

constexpr int kNothing = -1;

/// The rules of spending alone, with a hero and zones that are nothing but their marks.
class SpendDecisionTest : public EngineTest {
protected:
    SpendDecisionTest() {
        _game.isUserData(true);
        _hero.isPlayer(true);
        // Nothing is paid while the hero moves, so he stands still unless a test says otherwise.
        _hero.isStopped(true);
    }

    /// `isOpen` is whatever lets that kind take a coin besides its price: not full, available, below the cap.
    GameEntity& EnterZone(std::initializer_list<int> marks, bool isBought, bool isOpen) {
        // Gives the zone the state of every kind at once, so one helper serves all cases; the
        // marks decide which of it the rules read.
        GameEntity& zone = _game.CreateEntity();
        for (const int mark : marks) zone.AddComponent(mark);
        zone.AddBuildPurchased(isBought);
        zone.AddAvailableUpgrade(isOpen);
        zone.AddAvailableConvertor(isOpen);
        // Being full and, below, having reached the cap are the closed states, hence the negation.
        zone.AddArmouryFullResource(!isOpen);
        zone.AddCurrentCurrency(0);
        zone.AddCurrentQuantityResource(0);
        zone.AddStorageItemCount(0);
        zone.isPlayerInsideDetectionArea(true);
        User().ReplaceUserDataMaxPlayerLevelReached(!isOpen);
        User().ReplacePlayerLevelUpPlayAnimation(false);
        _systems.Execute();
        // Entering starts the first tick. Clearing that here means that a start seen after Decide
        // was caused by the decision.
        zone.isTimerMoveCurrencyStart(false);
        return zone;
    }

    /// Ends a tick at the zone, and answers the flag that was decided on.
    int Decide(GameEntity& zone, int silver, int gold) {
        User().ReplaceUserDataSilver(silver);
        User().ReplaceUserDataGold(gold);
        zone.toDoCheckSpendCurrency(true);
        _systems.Execute();
        for (const int flag : {Is::SpendGold, Is::SpendSilver, Is::PutSilver, Is::GivePlayerSilver}) {
            if (zone.HasComponent(flag)) return flag;
        }
        // Distinct from the flags, which are component indices and start at 0.
        return kNothing;
    }

    GameEntity& User() { return *_game.userDataEntity(); }

    GameContext& _game = Contexts::sharedInstance().game;
    // Declared before the hero, and so built before him and the zones, which lets the systems
    // notice everything added later.
    SpendMoneySystems _systems{Contexts::sharedInstance()};
    GameEntity& _hero = _game.CreateEntity();
};

TEST_F(SpendDecisionTest, EachKindOfZoneTakesItsCoinOnlyWhenItMay) {
    struct Case {
        const char* name;
        std::initializer_list<int> marks;
        bool isBought;
        bool isOpen;
        int decision;
    };
    // The closed armoury for sale still takes silver: being full matters only once it is bought,
    // when coins go into its stock instead of its price. A storage reads its own full or empty
    // mark, and the output mark turns the direction round.
    const Case cases[] = {
        {"shrine", {Is::PlayerUpgradeZone}, false, true, Is::SpendGold},
        {"shrine at the cap", {Is::PlayerUpgradeZone}, false, false, kNothing},
        {"barracks", {Is::BotSpawnPoint}, false, true, Is::SpendSilver},
        {"bought barracks", {Is::BotSpawnPoint}, true, true, kNothing},
        {"upgrade", {Is::BuildUpgradeZone}, false, true, Is::SpendSilver},
        {"locked upgrade", {Is::BuildUpgradeZone}, false, false, kNothing},
        {"convertor", {Is::Convertor}, false, true, Is::SpendGold},
        {"shut convertor", {Is::Convertor}, false, false, kNothing},
        {"armoury for sale", {Is::Armoury}, false, false, Is::SpendSilver},
        {"armoury", {Is::Armoury}, true, true, Is::PutSilver},
        {"stocked armoury", {Is::Armoury}, true, false, kNothing},
        {"storing", {Is::Storage, Is::StorageEmpty}, false, true, Is::PutSilver},
        {"full storage", {Is::Storage, Is::StorageFull}, false, true, kNothing},
        {"taking", {Is::Storage, Is::StorageOutputProcess, Is::StorageFull}, false, true, Is::GivePlayerSilver},
        {"empty storage", {Is::Storage, Is::StorageOutputProcess, Is::StorageEmpty}, false, true, kNothing},
        {"giant", {Is::GolemSpawnBuilding}, false, true, Is::SpendSilver},
        {"bought giant", {Is::GolemSpawnBuilding}, true, true, kNothing},
        {"launcher", {Is::Launcher}, false, true, kNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int gold = c.decision == Is::SpendGold ? 1 : 0;
        // Paying a price and filling a stock both cost one silver coin. Taking from a storage
        // costs nothing, so both amounts stay 0.
        const int silver = c.decision == Is::SpendSilver || c.decision == Is::PutSilver ? 1 : 0;

        GameEntity& zone = EnterZone(c.marks, c.isBought, c.isOpen);
        // One coin of each metal, so the balances afterwards show which was taken.
        EXPECT_EQ(Decide(zone, 1, 1), c.decision);
        EXPECT_EQ(User().userDataGold().value, 1 - gold);
        EXPECT_EQ(User().userDataSilver().value, 1 - silver);
        // The three counters began at 0, so the sum shows that one coin arrived without asking
        // which counter the kind uses.
        EXPECT_EQ(zone.currentCurrency().value + zone.currentQuantityResource().value + zone.storageItemCount().value,
                  gold + silver);
        EXPECT_EQ(zone.isTimerMoveCurrencyStart(), gold + silver > 0);
        zone.Destroy();

        if (gold + silver == 0) continue;
        GameEntity& again = EnterZone(c.marks, c.isBought, c.isOpen);
        // For a shrine this leaves 1 silver and 0 gold: the metal it does not take must not be
        // accepted in its place.
        EXPECT_EQ(Decide(again, 1 - silver, 1 - gold), kNothing) << "with only the other metal";
        again.Destroy();
    }
}

TEST_F(SpendDecisionTest, AMovingHeroOnlyStartsTheTickOver) {
    GameEntity& zone = EnterZone({Is::BotSpawnPoint}, false, true);
    _hero.isStopped(false);

    EXPECT_EQ(Decide(zone, 5, 5), kNothing);
    // The tick runs again, so paying can go on once he stops.
    EXPECT_TRUE(zone.isTimerMoveCurrencyStart());
}

TEST_F(SpendDecisionTest, TheShrineTakesNothingDuringALevelUp) {
    GameEntity& zone = EnterZone({Is::PlayerUpgradeZone}, false, true);
    // Set after entering, because EnterZone resets it.
    User().ReplacePlayerLevelUpPlayAnimation(true);

    EXPECT_EQ(Decide(zone, 5, 5), kNothing);
}

TEST_F(SpendDecisionTest, OfTwoZonesThatHoldTheHeroOnlyTheOneThatAskedIsPaid) {
    const GameEntity& other = EnterZone({Is::BotSpawnPoint}, false, true);
    GameEntity& asking = EnterZone({Is::BuildUpgradeZone}, false, true);
    // The single silver coin would suit either zone; only this one has ended a tick.
    Decide(asking, 1, 0);

    EXPECT_EQ(asking.currentCurrency().value, 1);
    EXPECT_EQ(other.currentCurrency().value, 0);
    EXPECT_EQ(User().userDataSilver().value, 0);
}

class SpendingTest : public EconomyTest {
protected:
    static void StandOnPad() { StandAt(Barracks().bounds().value.center); }
};

TEST_F(SpendingTest, TheHeroPaysCoinByCoinAndKeepsTheChange) {
    PrepareCoins(5, 0);
    StartPlaying();
    // Three of the five coins cover the price, so two must be left at the end.
    Barracks().ReplaceBuildPrice(3);
    StandOnPad();

    ASSERT_TRUE(StepUntil([] { return Silver() == 4; }, 1));
    Step();
    EXPECT_EQ(OnBack(Metal::Silver), 4);
    EXPECT_THAT(First(GameMatcher::TargetPosition()).targetPosition().value, IsNear(PositionOf(Barracks())));
    // Shorter than a tick, so a second coin must not have gone yet.
    StepSeconds(0.06f);
    EXPECT_EQ(Silver(), 4);

    StepSeconds(2);
    EXPECT_TRUE(Barracks().buildPurchased().value);
    EXPECT_EQ(Silver(), 2);
    EXPECT_EQ(OnBack(Metal::Silver), 2);
    EXPECT_TRUE(All(GameMatcher::TargetPosition()).empty());
}

TEST_F(SpendingTest, PayingThatRanDryResumesOnlyWhenTheHeroStepsInAgain) {
    StartPlaying();
    StandOnPad();
    // The hero owns nothing, so the tick ends without a payment and no other one follows.
    StepSeconds(0.5f);
    LayCoin(Metal::Silver, PositionOf(Hero()));
    StepSeconds(1);
    EXPECT_EQ(Silver(), 1);

    StandAt(kOpenGround);
    // Gives the game frames in which to notice that he left, without which coming back would not
    // count as entering.
    Step(3);
    StandOnPad();
    StepSeconds(0.5f);
    EXPECT_EQ(Silver(), 0);
}

TEST_F(SpendingTest, LeavingDuringATickCancelsIt) {
    PrepareCoins(5, 0);
    StartPlaying();
    StandOnPad();
    // Stops while the first tick is running, before a coin is paid.
    ASSERT_TRUE(StepUntil([] { return Hero().hasTimerMoveCurrency(); }, 1));
    StandAt(kOpenGround);
    StepSeconds(0.5f);

    EXPECT_FALSE(Hero().hasTimerMoveCurrency());
    EXPECT_EQ(Silver(), 5);
}

TEST_F(SpendingTest, PayingTheLastCoinClearsTheBackOfSpentOnes) {
    PrepareCoins(3, 0);
    StartPlaying();
    // Three coins are on the back but one is owned, as if two had been spent already. Once that
    // one is paid the back must be bare, not left with two.
    User().ReplaceUserDataSilver(1);
    StandOnPad();
    StepSeconds(1);

    EXPECT_EQ(Barracks().currentCurrency().value, 1);
    EXPECT_EQ(OnBack(Metal::Silver), 0);
}

}  // namespace
