#pragma once

#include "game/core/configs/game_config.h"
#include "game/economy/coins/coins.h"
#include "tests/support/game_test.h"

/// The shipped game without its tutorial, with words for coins.
class EconomyTest : public GameTest {
protected:
    /// In the base, out of reach of every pile and zone.
    static constexpr Vector3 kOpenGround{0, 0, -20};
    /// Longer than any flight of a coin.
    static constexpr float kFlightSeconds = 0.7f;
    /// A cap on the hero's level that is soon reached.
    static constexpr int kLowCap = 3;

    EconomyTest() { SkipTutorial(); }

    /// Before booting: a save in which the hero carries that much, at that row of the level table.
    static void PrepareCoins(int silver, int gold, int row = 0);

    static int OnBack(Metal metal) { return Coins::OnBack(game(), metal).count(); }
    /// The coins that bear the mark.
    static GameGroup& CoinsWith(const Matcher<GameEntity>& mark) {
        return All(GameMatcher::AllOf(GameMatcher::Money(), mark));
    }
    static GameEntity& Pile(const Matcher<GameEntity>& mark) {
        return First(GameMatcher::AllOf(GameMatcher::Stack(), mark));
    }
    /// How high each of the coins stands above the foot of its column, lowest first.
    static std::vector<float> Heights(const GameGroup& coins);

    /// Asks for a coin that lies there from the next frame on.
    static GameEntity& LayCoin(Metal metal, Vector3 position);
    static void StandAt(const GameEntity& entity) { StandAt(PositionOf(entity)); }
    static void StandAt(Vector3 position);
    /// Takes the frames until the unit is dead.
    void Kill(GameEntity& unit);
};
