/*
 * Times the hero's blows against motionless dummies: whom he picks, when a blow lands and what a
 * lost target costs him. The fixture gives sword and bow the same figures, a reach of 2, a wind-up
 * of 0.25 seconds, a recovery of 1 second and a damage of 10, so one timetable fits both. Tests
 * place the dummies behind the line, where he doesn't fight, and start the clock by moving him
 * beyond it.
 */
#include "engine/content/content_library.h"
#include "engine/navigation/path_agent.h"
#include "game/units/unit_factory.h"
#include "game/units/views/unit.h"
#include "tests/game/player/player_test.h"

namespace {

class HeroAttackTest : public PlayerTest {
protected:
    // Far more than the few blows of a test can take away, so a dummy dies only when a test sets
    // its health to 0.
    static constexpr int kAmpleHealth = 1000;

    HeroAttackTest() {
        // Without pushes a blow leaves the dummy where it was placed, and distances stay as
        // written.
        AmendContent("Configs/values/game", R"({"strongPush": 0, "mediumPush": 0, "easyPush": 0})");
        AmendHero(R"("damage": [10],
            "meleeProperties": {"attackRange": 2, "attackDuration": 0.25, "attackRate": 1},
            "rangeProperties": {"weapon": "Sword", "attackRange": 2, "attackDuration": 0.25, "attackRate": 1, "accuracy": 0})");
    }

    /// An enemy at that offset from the hero that neither moves nor strikes. It lives from the end of the next frame.
    static GameEntity& PlaceDummy(Vector3 offset) {
        // The request only carries the values CreateUnit reads, and is destroyed once the unit
        // exists. The returned enemy is an entity of its own.
        GameEntity& request = game().CreateEntity();
        request.AddInstantiatedPrefab(
            LoadTemplate<Unit>("units/enemy_warrior").Instantiate(HeroPosition() + offset, Quaternion::Identity()));
        request.AddArmorLevel(0);
        request.AddWeaponLevel(0);
        request.AddSquadIndex(0);
        request.AddIndex(0);
        GameEntity& enemy = *CreateUnit(game(), request);
        request.Destroy();
        enemy.ReplaceMaxHealth(kAmpleHealth);
        enemy.ReplaceHealth(kAmpleHealth);
        // Without an attack duration it doesn't strike, and with its path agent off it doesn't
        // walk.
        enemy.RemoveAttackDuration();
        enemy.richAiPath().value->SetEnabled(false);
        return enemy;
    }

    static int Wounds(const GameEntity& enemy) { return kAmpleHealth - enemy.health().value; }
};

TEST_F(HeroAttackTest, HeStrikesTheNearestEnemyAfterAWindUpAndThenRecovers) {
    StartPlaying();
    const GameEntity& near = PlaceDummy({1, 0, 0});
    // At the same distance as the first dummy but placed later, and it is the one he hits. The far
    // dummy is within reach too, yet is passed over.
    const GameEntity& equallyNear = PlaceDummy({-1, 0, 0});
    const GameEntity& far = PlaceDummy({0, 0, 1.5f});
    StepSeconds(1);
    EXPECT_FALSE(Hero().hasAttackDurationCounter()) << "he does not fight behind the line";

    PutHeroBeyondTheLine(true);
    // The blow falls at 0.25 seconds, between the checks at 0.2 and 0.3. The next needs 1 second
    // of recovery and another wind-up, so it falls at 1.5, between 1.45 and 1.6.
    StepSeconds(0.2f);
    EXPECT_EQ(Wounds(equallyNear), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(Wounds(equallyNear), 10);
    StepSeconds(1.15f);
    EXPECT_EQ(Wounds(equallyNear), 10);
    StepSeconds(0.15f);
    EXPECT_EQ(Wounds(equallyNear), 20);
    EXPECT_EQ(Wounds(near) + Wounds(far), 0);
}

TEST_F(HeroAttackTest, ABlowAtATargetThatGotAwayHitsNothingButStillCostsItsRecovery) {
    StartPlaying();
    GameEntity& enemy = PlaceDummy({2, 0, 0});
    Step();
    PutHeroBeyondTheLine(true);
    ASSERT_TRUE(Hero().hasAttackRangeTarget()) << "the edge of his reach counts";

    // Moved during the wind-up to 2.1, just outside the reach of 2. The blow is still carried out
    // at 0.25 seconds, and by 0.5 he is recovering from it.
    enemy.transform().value->SetPosition(HeroPosition() + Vector3{2.1f, 0, 0});
    StepSeconds(0.5f);
    EXPECT_EQ(Wounds(enemy), 0);
    EXPECT_TRUE(Hero().isRecharge());
}

TEST_F(HeroAttackTest, SwordAndBowBothGoOnToTheNextEnemyWhenTheTargetDiesInTheWindUp) {
    for (const bool isMelee : {true, false}) {
        AmendHero(fmt::format(R"("isMelee": {})", isMelee));
        StartPlaying();
        GameEntity& first = PlaceDummy({1, 0, 0});
        const GameEntity& second = PlaceDummy({0, 0, 1.5f});
        Step();
        PutHeroBeyondTheLine(true);
        first.ReplaceHealth(0);

        // The wind-up against the dead target and its recovery run their course, so the blow at
        // the second enemy falls at about 1.5 seconds. At 1.4 he is winding up and not recovering,
        // which lets the next wait catch that very blow.
        StepSeconds(1.4f);
        EXPECT_EQ(Wounds(second), 0);
        ASSERT_TRUE(StepUntil([] { return Hero().isRecharge(); }, 0.3f));
        // Only the bow leaves an arrow in the air. The second that follows gives it time to land
        // but ends before a third blow, due at about 2.75 seconds.
        EXPECT_EQ(All(GameMatcher::ProjectileArrow()).empty(), isMelee);
        StepSeconds(1);
        EXPECT_EQ(Wounds(second), 10);
        // The next pass amends the hero again, which has to happen before play starts.
        Quit();
    }
}

}  // namespace
