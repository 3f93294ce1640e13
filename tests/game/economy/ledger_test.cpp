#include "tests/game/economy/economy_test.h"
#include "tools/playtest/walker.h"

namespace {

/// Counts how often a flag is raised.
class Tally final : public ReactiveSystem<GameEntity> {
public:
    Tally(GameContext& game, const Matcher<GameEntity>& flag) : ReactiveSystem(game, Added(flag)) {}

    int total = 0;

private:
    void React(GameEntity& /*entity*/) override { ++total; }
};

/// A hero who wanders, pays and dies at random, while every coin is accounted for in every frame.
class LedgerTest : public EconomyTest, public testing::WithParamInterface<int> {
protected:
    /// Coins that lie about or are about to, plus those that the player owns.
    static int Wealth() {
        return CoinsWith(GameMatcher::UnStackedMoney()).count() + All(GameMatcher::RequestMoney()).count() + Silver() +
               Gold();
    }

    static std::vector<Vector3> Destinations() {
        std::vector<Vector3> places;
        for (const GameEntity& zone : All(GameMatcher::Bounds())) {
            const Vector3 center = zone.bounds().value.center;
            if (center.z < -6 && !zone.isLauncher() && !zone.isElytraAirport()) places.push_back(center);
        }
        for (const GameEntity& storage : All(GameMatcher::Storage())) {
            places.push_back(storage.inputAreaBounds().value.center);
            places.push_back(storage.outputAreaBounds().value.center);
        }
        // A few of the coins, so that some trips end with a pickup.
        for (const GameEntity& coin : CoinsWith(GameMatcher::UnStackedMoney())) {
            if (coin.creationIndex() % 8 == 0) places.push_back(PositionOf(coin));
        }
        return places;
    }

    void Wander() {
        const std::vector<Vector3> places = Destinations();
        const Vector3 goal = places[static_cast<std::size_t>(_dice.Range(0, static_cast<int>(places.size())))];
        Playtest::Walker(Headless()).WalkTo({goal.x, 0, goal.z}, 8);
    }

    RandomSource _dice{static_cast<std::uint64_t>(GetParam())};
};

TEST_P(LedgerTest, NoCountIsEverNegativeAndNoCoinCountsTwice) {
    UseFrameRate(GetParam());
    UseLevels({1, 2}, kLowCap);
    PrepareCoins(15, 25, 1);
    StartPlaying();

    // Only these add to the wealth or take from it: new coins, and payments.
    Tally requested(game(), GameMatcher::RequestMoney());
    Tally paid[] = {
        {game(), GameMatcher::SpendGold()}, {game(), GameMatcher::SpendSilver()}, {game(), GameMatcher::PutSilver()}};
    int expected = Wealth();
    int payments = 0;
    std::string firstFault;
    const int ticket = Headless().FrameEnded().Add([&](double /*milliseconds*/) {
        requested.Execute();
        expected += std::exchange(requested.total, 0);
        for (Tally& tally : paid) {
            tally.Execute();
            expected -= tally.total;
            payments += std::exchange(tally.total, 0);
        }
        if (!firstFault.empty() || (Wealth() == expected && Silver() >= 0 && Gold() >= 0)) return;
        firstFault = fmt::format("frame {}: {} silver, {} gold, wealth {} instead of {}", Headless().Frame(), Silver(),
                                 Gold(), Wealth(), expected);
    });

    int deaths = 0;
    for (int trip = 1; trip <= 60 && firstFault.empty(); ++trip) {
        Wander();
        // Coins that arrive during a payment or just before a death are what could be miscounted.
        for (int i = _dice.Range(0, 4); i > 0; --i)
            LayCoin(_dice.Value() < 0.5f ? Metal::Gold : Metal::Silver, PositionOf(Hero()));
        StepSeconds(_dice.Range(0.0f, 1.2f));
        if (trip % 20 == 3) game().CreateEntity().isCapturedWinFlag(true);
        if (!Hero().isAlive() || _dice.Value() > 0.2f) continue;
        Kill(Hero());
        ++deaths;
        ASSERT_TRUE(StepUntil([] { return Hero().isAlive(); }, 10));
    }
    Headless().FrameEnded().Remove(ticket);

    EXPECT_EQ(firstFault, "");
    EXPECT_GT(payments, 20);
    EXPECT_GT(deaths, 2);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, LedgerTest, testing::Values(60, 25));

}  // namespace
