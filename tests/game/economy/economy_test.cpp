/*
 * Carries out the coin tests' shared steps: preparing a save before booting, then laying coins,
 * placing the hero and killing units in the running game.
 */
#include "tests/game/economy/economy_test.h"

#include "game/units/combat/hits.h"

void EconomyTest::PrepareCoins(int silver, int gold, int row) {
    PrepareProgress({{"UserDataSilver", std::to_string(silver)},
                     {"UserDataGold", std::to_string(gold)},
                     {"UserDataGameLevel", std::to_string(row)}});
}

std::vector<float> EconomyTest::Heights(const GameGroup& coins) {
    std::vector<float> heights;
    for (const GameEntity& coin : coins) heights.push_back(ObjectOf(coin).LocalPosition().y);
    // The group's order says nothing about height, so the values are sorted before they are
    // compared.
    std::ranges::sort(heights);
    return heights;
}

GameEntity& EconomyTest::LayCoin(Metal metal, Vector3 position) {
    GameEntity& request = RequestCoin(game(), metal);
    request.AddPosition(position);
    return request;
}

void EconomyTest::StandAt(Vector3 position) {
    // Drops the height, because targets such as zone centres may lie above the ground.
    PlaceHero({position.x, 0, position.z});
    Hero().ReplaceVelocity({});
}

void EconomyTest::Kill(GameEntity& unit) {
    CreateHit(game(), unit.hashCode().value, 1'000'000);
    ASSERT_TRUE(StepUntil([&unit] { return !unit.isAlive(); }, 1));
}
