/*
 * Follows coins through the running game: from a save, a pile, a fallen unit or the ground,
 * through the flight, onto the hero's back, and off it again on death or at the end of a level.
 * What the player owns is a number in the user data, while the coins on the back are entities that
 * catch up once they land, so many tests compare the two. Coins are laid as requests and exist a
 * frame later. Settings are amended and saves prepared before the game boots, since booting reads
 * them.
 */
#include "game/core/game_tools.h"
#include "game/economy/coins/drop_systems.h"
#include "tests/game/economy/economy_test.h"

namespace {

using testing::FloatNear;
using testing::Pointwise;

class CoinsTest : public EconomyTest {
protected:
    // Fixed sizes keep the expected heights at multiples of 0.1, whatever the game's own values
    // are.
    CoinsTest() { AmendContent("Configs/values/game", R"({"moneyHeight": 0.1, "rangeBetweenStacks": 0.1})"); }

    static auto Are(std::vector<float> heights) { return Pointwise(FloatNear(1e-4f), std::move(heights)); }
    static GameEntity& FirstBuilding() { return First(GameMatcher::FirstBuild()); }

    // Raises the mark of a captured win flag and takes two frames, after which the loose coins
    // belong to the starter pile.
    void CarryOver() {
        game().CreateEntity().isCapturedWinFlag(true);
        Step(2);
    }

    /// Where the top coin of the silver column is drawn, seen from where the rules hold it.
    static Vector3 SwayOfTopCoin() {
        // Relies on the group listing the top coin last.
        const GameEntity& top = *Coins::OnBack(game(), Metal::Silver).GetEntities().back();
        return ObjectOf(top).Child(0).Position() - PositionOf(top);
    }
};

TEST_F(CoinsTest, ALoadedSavePutsItsCoinsOnTheBackWithTheGoldOnTop) {
    PrepareCoins(3, 2);
    BootToMenu();

    EXPECT_THAT(Heights(Coins::OnBack(game(), Metal::Silver)), Are({0, 0.1f, 0.2f}));
    // Measured in its own column, the first gold coin starts at 0.2, level with the top silver
    // one, and the second lies 0.1 higher.
    EXPECT_THAT(Heights(Coins::OnBack(game(), Metal::Gold)), Are({0.2f, 0.3f}));
    for (const Metal metal : {Metal::Silver, Metal::Gold}) {
        const GameEntity& column = *Coins::BackStacks(game(), metal).First();
        // Three records of one number have to agree: the column's count, the coins owned and the
        // objects under the column.
        EXPECT_EQ(column.count().value, Coins::Owned(game(), metal));
        EXPECT_EQ(ObjectOf(column).ChildCount(), column.count().value);
    }
}

TEST_F(CoinsTest, TheTowerTrailsBehindTheHeroAndComesToRest) {
    // Without clearance the tower has no reason to step aside, so the sway measured here comes
    // from the movement.
    AmendContent("templates/economy/coin_tower", R"({"behaviours": {"CoinTower": {"clearance": 0}}})");
    PrepareCoins(30, 0);
    StartPlaying();
    for (int frame = 1; frame <= 40; ++frame) {
        // The hero moves 0.1 a frame towards negative x, so a tower that trails behind leans
        // towards positive x.
        PlaceHero(kOpenGround - Vector3::Right() * (0.1f * static_cast<float>(frame)));
        Step();
    }
    EXPECT_GT(SwayOfTopCoin().x, 0.2f);

    StepSeconds(4);
    EXPECT_LT(SwayOfTopCoin().Magnitude(), 0.06f);
}

TEST_F(CoinsTest, TheTowerStepsAsideOnlyWhileItWouldHideTheHero) {
    PrepareCoins(30, 0);
    StartPlaying();
    // Facing this way puts the tower in front of the hero as seen by the player; the half turn
    // below takes it out of the way again.
    Hero().ReplaceRotation(Quaternion::Identity());
    StepSeconds(4);
    EXPECT_GT(std::abs(SwayOfTopCoin().x), 0.5f);

    Hero().ReplaceRotation(Quaternion::Euler(0, 180, 0));
    StepSeconds(4);
    EXPECT_LT(SwayOfTopCoin().Magnitude(), 0.06f);
}

TEST_F(CoinsTest, TheStarterPileMakesUpWhatTheHeroLacks) {
    PrepareCoins(2, 0);
    BootToMenu();
    // Set before play starts, because the piles are filled then. The 2 coins carried and the 3
    // already paid both count, so the pile falls 5 short of its full amount.
    FirstBuilding().ReplaceCurrentCurrency(3);
    AppStateEntity().transitionGame(true);
    Step(5);

    const int lacking = Config().StarterMoneyStackAmount() - 5;
    EXPECT_EQ(CoinsWith(GameMatcher::StarterMoney()).count(), lacking);
    EXPECT_EQ(CoinsWith(GameMatcher::FifthMoney()).count(), Config().fifthMoneyStackAmount);
}

TEST_F(CoinsTest, NoPileIsFilledForABoughtBuildingWhenSidePilesAreOff) {
    AmendContent("Configs/values/game", R"({"DontSpawnAdditionalStacks": true})");
    BootToMenu();
    // A bought building leaves nothing to make up for, so the starter pile stays empty too.
    FirstBuilding().ReplaceBuildPurchased(true);
    AppStateEntity().transitionGame(true);
    Step(5);

    EXPECT_TRUE(All(GameMatcher::Money()).empty());
}

TEST_F(CoinsTest, EveryPileGivesOneCoinAFrameWhichCountsBeforeItLands) {
    StartPlaying();
    for (const auto& mark : {GameMatcher::StarterMoney(), GameMatcher::SecondMoney(), GameMatcher::ThirdMoney(),
                             GameMatcher::FourthMoney(), GameMatcher::FifthMoney()}) {
        const int before = Silver();
        const int inPile = CoinsWith(mark).count();
        // An empty pile would let the loop below pass without checking anything.
        ASSERT_GT(inPile, 0);
        StandAt(Pile(mark));
        for (int taken = 1; taken <= inPile; ++taken) {
            Step();
            // Ownership rises in the very frame a coin leaves the pile, while it is still in the
            // air.
            ASSERT_EQ(Silver(), before + taken);
        }
        EXPECT_LT(OnBack(Metal::Silver), Silver());

        StepSeconds(kFlightSeconds);
        // Landing must not count the coins a second time; only the back catches up.
        EXPECT_EQ(Silver(), before + inPile);
        EXPECT_EQ(OnBack(Metal::Silver), Silver());
        EXPECT_TRUE(CoinsWith(mark).empty());
    }
}

TEST_F(CoinsTest, LooseCoinsWithinReachAreTakenAllAtOnce) {
    StartPlaying();
    StandAt(kOpenGround);
    // The reach includes its edge and is measured in height as well: the gold coin is exactly 2
    // away, the silver ones 0, about 1.41 and about 2.12, so the last stays where it is.
    Hero().ReplacePlayerCollectMoneyRadius(2);
    LayCoin(Metal::Gold, kOpenGround + Vector3{2, 0, 0});
    LayCoin(Metal::Silver, kOpenGround);
    LayCoin(Metal::Silver, kOpenGround + Vector3{0, 1, 1});
    LayCoin(Metal::Silver, kOpenGround + Vector3{0, 1.5f, 1.5f});
    Step(2);

    EXPECT_EQ(Gold(), 1);
    EXPECT_EQ(Silver(), 2);
}

TEST_F(CoinsTest, ACoinTakenFromAFoldedPileIsItsFullSizeOnTheBack) {
    StartPlaying();
    GameEntity& pile = Pile(GameMatcher::StarterMoney());
    // Folding shrinks the pile to nothing. A coin that kept the scale it had there would be
    // invisible on the back.
    pile.ReplaceUnwrap(false);
    StepSeconds(1);
    ASSERT_THAT(ObjectOf(pile).LocalScale(), IsNear(Vector3::Zero()));
    StandAt(pile);
    StepSeconds(1);

    ASSERT_GT(OnBack(Metal::Silver), 0);
    for (const GameEntity& coin : Coins::OnBack(game(), Metal::Silver))
        EXPECT_THAT(ObjectOf(coin).WorldPose().scale, IsNear(Vector3::One()));
}

TEST_F(CoinsTest, TheFallenDropCoinsByTheirKind) {
    StartPlaying();
    struct Case {
        std::initializer_list<int> kind;
        int gold;
        int silver;
    };
    using Is = GameComponentsLookup;
    const Case cases[] = {{{Is::Enemy}, 1, 0},
                          {{Is::Bot}, 0, 1},
                          {{Is::Enemy, Is::Enderman}, Config().EnderanGoldDrop, 0},
                          {{Is::Enemy, Is::DontDropMoney}, 0, 0},
                          {{Is::Bot, Is::Dragon}, 0, 0}};
    GameEntity& unit = First(GameMatcher::Enemy());
    const Vector3 spot = PositionOf(unit);
    // Executed by hand with no frame in between, so the requests are still there to be counted
    // instead of having become coins.
    Coins::UnitDropMoneyWhenDieSystem drop(game(), Config());

    for (const Case& c : cases) {
        GameEntity& fallen = game().CreateEntity();
        fallen.isUnit(true);
        // Borrows the transform of a living enemy, which gives the fallen unit a known place.
        fallen.AddTransform(ObjectOf(unit));
        for (const int flag : c.kind) fallen.AddComponent(flag);
        fallen.isDeath(true);
        drop.Execute();

        EXPECT_EQ(All(GameMatcher::AllOf(GameMatcher::DroppedGoldMoney(), GameMatcher::Gold())).count(), c.gold);
        EXPECT_EQ(All(GameMatcher::AllOf(GameMatcher::DroppedSilverMoney(), GameMatcher::Silver())).count(), c.silver);
        for (GameEntity& request : All(GameMatcher::RequestMoney())) {
            EXPECT_THAT(request.position().value, IsNear(spot, 1.05f));
            // Cleared so that the next case counts its own requests alone.
            request.Destroy();
        }
    }
}

TEST_F(CoinsTest, ADroppedCoinCannotBeTakenUntilItsHopIsOver) {
    StartPlaying();
    StandAt(kOpenGround);
    // The mark on the request makes the coin hop. It is 4 high after half a second, still out of
    // reach at 0.95 seconds and taken by 1.05.
    LayCoin(Metal::Gold, kOpenGround).isDroppedGoldMoney(true);

    StepSeconds(0.5f);
    EXPECT_NEAR(PositionOf(*CoinsWith(GameMatcher::Gold()).First()).y, 4, 0.05f);
    StepSeconds(0.45f);
    EXPECT_EQ(Gold(), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(Gold(), 1);
}

TEST_F(CoinsTest, TheDyingHeroScattersWhatHeOwnsAndNoMore) {
    PrepareCoins(4, 2);
    StartPlaying();
    const Vector3 spot = kOpenGround + Vector3{-6, 0, -2};
    StandAt(spot);
    // As if it had been paid while it flew to the back.
    User().ReplaceUserDataSilver(3);
    // Four silver coins are on the back but 3 are owned, so 3 silver and 2 gold make the 5 coins
    // dropped.
    Kill(Hero());
    Step(2);

    EXPECT_EQ(Silver(), 0);
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(CoinsWith(GameMatcher::StackedMoney()).empty());
    EXPECT_EQ(CoinsWith(GameMatcher::PlayerMoneyDrop()).count(), 5);
    for (const GameEntity& coin : CoinsWith(GameMatcher::PlayerMoneyDrop()))
        EXPECT_TRUE(GameTools::IsInFlatRange(PositionOf(coin), spot, 2.01f));

    ASSERT_TRUE(StepUntil([] { return Hero().isAlive(); }, 10));
    EXPECT_EQ(Silver(), 0) << "the dead pick nothing up";
    // Brings the revived hero back to where he fell; the coins waited there.
    StandAt(spot);
    StepSeconds(1);
    EXPECT_EQ(Silver(), 3);
    EXPECT_EQ(Gold(), 2);
}

TEST_F(CoinsTest, LooseCoinsAreCarriedOverOntoTheStarterPileWithTheGoldOnTop) {
    AmendContent("Configs/values/game", R"({"DontSpawnAdditionalStacks": true, "starterMoneyStackAmount": 0})");
    StartPlaying();
    // Laid first on purpose: the gold has to end on top whatever the order of arrival.
    LayCoin(Metal::Gold, {0, 0, 10});
    for (int i = 0; i < 3; ++i) LayCoin(Metal::Silver, {0, 0, 8});
    // Turns the requests into coins, so that there is something to carry over.
    Step();
    CarryOver();

    const GameEntity& pile = Pile(GameMatcher::StarterMoney());
    EXPECT_EQ(pile.count().value, 4);
    EXPECT_THAT(Heights(CoinsWith(GameMatcher::Silver())), Are({0, 0.1f, 0.2f}));
    // Three silver coins of 0.1 lie beneath it.
    EXPECT_THAT(PositionOf(*CoinsWith(GameMatcher::Gold()).First()), IsNear(PositionOf(pile) + Vector3{0, 0.3f, 0}));
}

TEST_F(CoinsTest, ACarriedOverCoinCountsOnceWhereverItCameFrom) {
    StartPlaying();
    LayCoin(Metal::Silver, {0, 0, 8}).isSilverForConvertor(true);
    LayCoin(Metal::Gold, {0, 0, 8});
    Step(2);
    // Counted before the carry-over and including the coins in piles. A coin that was moved but
    // also left in its old pile would make the final sums too large.
    const int silverLyingAbout = CoinsWith(GameMatcher::Silver()).count();
    ASSERT_FALSE(CoinsWith(GameMatcher::SecondMoney()).empty());
    CarryOver();

    StandAt(Pile(GameMatcher::StarterMoney()));
    StepSeconds(4);
    EXPECT_EQ(Silver(), silverLyingAbout);
    EXPECT_EQ(OnBack(Metal::Silver), silverLyingAbout);
    EXPECT_EQ(Gold(), 1);
}

TEST_F(CoinsTest, RestoredCarriedOverCoinsStayHiddenUntilPlayStarts) {
    BootToMenu();
    LayCoin(Metal::Gold, {0, 0.2f, -15}).isTransferedMoney(true);
    Step(2);
    const SceneObject& coin = ObjectOf(*CoinsWith(GameMatcher::Gold()).First());
    // Asks about the hierarchy because a coin is also hidden when something above it is inactive.
    EXPECT_FALSE(coin.IsActiveInHierarchy());

    AppStateEntity().transitionGame(true);
    Step(5);
    EXPECT_TRUE(coin.IsActiveInHierarchy());
}

TEST_F(CoinsTest, CompletingALevelLeavesNoCoinNotEvenInFlight) {
    PrepareCoins(2, 2);
    StartPlaying();
    StandAt(Pile(GameMatcher::StarterMoney()));
    // Three frames take coins off the pile but are too short for them to land.
    Step(3);
    AppStateEntity().transitionCompleteLevel(true);
    Step(2);
    EXPECT_TRUE(All(GameMatcher::Money()).empty());

    // Long enough for a leftover coin to land and show up in the counts.
    StepSeconds(kFlightSeconds);
    EXPECT_EQ(Silver(), 0);
    EXPECT_EQ(Gold(), 0);
}

}  // namespace
