/*
 * Checks how a caged villager is unlocked by the fall of both guard squads and freed by a hero who
 * steps up to the door. The tests walk the hero between named places and read the parts of the
 * cage, its marker and its cry.
 */
#include "tests/support/stage_test.h"

namespace {

using VillagersTest = StageTest;

TEST_F(VillagersTest, ACageOpensToAHeroWhoStepsUpAfterItsLastGuardFell) {
    StartPlaying();
    GoTo(kCageDoor);
    KillSquad(1);
    EXPECT_TRUE(Villager().isLockedVillager());
    EXPECT_TRUE(PartOf(Villager(), "Locked").IsActiveInHierarchy());

    KillSquad(0);
    EXPECT_TRUE(PartOf(Villager(), "Unlocked").IsActiveInHierarchy());
    // Unlocking alone frees no one. The hero has to leave for the flag and come back, because only
    // his arrival counts.
    EXPECT_FALSE(Villager().isFreeVillager()) << "he stood there already";

    GoTo(kFlag);
    GoTo(kCageDoor);
    ASSERT_TRUE(Villager().isFreeVillager());
    EXPECT_FALSE(PartOf(Villager(), "Marker").IsActiveSelf());

    StepSeconds(Villager().delayForAnimationPlay().value + 0.3f);
    EXPECT_TRUE(PartOf(Villager(), "Villager").IsActiveSelf());
    EXPECT_FALSE(PartOf(Villager(), "Signs").IsActiveSelf());
    EXPECT_EQ(Count(GameMatcher::ChestView()), 0);

    // The villager is still shown 0.3 seconds after the delay. At 0.6 he is hidden, and a chest
    // with his index has taken his place.
    StepSeconds(0.3f);
    EXPECT_FALSE(PartOf(Villager(), "Villager").IsActiveSelf());
    EXPECT_EQ(First(GameMatcher::ChestView()).index().value, Villager().index().value);
}

TEST_F(VillagersTest, TheMarkerLeadsToAnUnlockedCageAndGivesWayToTheCry) {
    StartPlaying();
    const SceneObject& marker = PartOf(Villager(), "Marker");
    const SceneObject& cry = PartOf(Villager(), "Emotion");
    KillSquad(0);
    EXPECT_FALSE(marker.IsActiveSelf());

    KillSquad(1);
    EXPECT_TRUE(marker.IsActiveSelf());
    EXPECT_EQ(Villager().planeCameraSide().value, 3);
    EXPECT_NEAR(marker.Position().y, 960, 1);
    EXPECT_LT(PartOf(Villager(), "Arrow").Position().y, 850) << "it would cover the counters";
    EXPECT_EQ(cry.LocalScale().x, 0);

    GoTo(kCage + Vector3{0, 0, -4});
    // Marker and cry trade places: near the cage one shrinks to 0 as the other grows to 1, and
    // going home reverses it.
    StepSeconds(3);
    EXPECT_EQ(Villager().planeCameraSide().value, 0);
    EXPECT_LT(marker.Position().y, 900);
    EXPECT_EQ(marker.LocalScale().x, 0);
    EXPECT_FLOAT_EQ(cry.LocalScale().x, 1);

    GoTo(kHome);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(marker.LocalScale().x, 1);
    EXPECT_EQ(cry.LocalScale().x, 0);
}

}  // namespace
