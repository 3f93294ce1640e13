/*
 * Covers the hero's own state: health and armour by level, healing, death and return, bonuses,
 * weapon upgrades and the effects he shows. Each test first swaps in round figures through the
 * configuration, which has to happen before play starts, then changes components and reads the
 * outcome after the next frames. Health and damage come from lists read by index, and the expected
 * numbers follow from the entry in force.
 */
#include "engine/content/content_library.h"
#include "engine/effects/particle_effect.h"
#include "engine/render/material.h"
#include "engine/render/model_renderer.h"
#include "game/player/hero/player_start_point.h"
#include "tests/game/player/player_test.h"

namespace {

class HeroTest : public PlayerTest {
protected:
    static int Health() { return Hero().health().value; }
    static int Damage() { return Hero().damage().value; }
    static bool Shows(std::string_view effect) { return HeroPart(effect).Get<ParticleEffect>().IsPlaying(); }

    // The upgrade level counts from 0, and the damage entry used is one further on: level 1 picks
    // the third.
    void UpgradeArmoury(int level) {
        Armoury().ReplaceBuildPurchased(true);
        Armoury().ReplaceBuildUpgradeLevel(level);
        Step();
    }

    // Both buffs change in the same frame, so neither can hide behind the other's update.
    void SwitchSwordAndAura(bool isOn) {
        Hero().ReplaceMeleWeaponBuffActive(isOn);
        Hero().ReplaceAuraBuffActive(isOn);
        Step();
    }
};

TEST_F(HeroTest, ALevelBringsItsHealthInFullAndItsArmour) {
    const struct {
        int level;
        int health;
        const char* armour;
    } cases[] = {{2, 30, "armor_1"}, {4, 40, "armor_1"}, {5, 40, "armor_2"}, {14, 40, "armor_3"}};
    AmendHero(R"("health": [10, 20, 30, 40])");
    StartPlaying();
    EXPECT_EQ(Health(), 20);

    for (const auto& [level, health, armour] : cases) {
        // Nearly empty, so reaching the full value shows that the level refills him.
        Hero().ReplaceHealth(1);
        User().ReplaceUserDataPlayerLevel(level);
        Step();
        EXPECT_EQ(Health(), health);
        EXPECT_EQ(Hero().maxHealth().value, health);
        EXPECT_EQ(HeroPart("Helmet").Get<ModelRenderer>().GetMaterial(), LoadAsset<Material>(armour)) << level;
    }
}

TEST_F(HeroTest, HeHealsByBeatsButOnlyBehindTheLine) {
    // Ten percent of 100 is 10 points a beat, one beat a second.
    AmendHero(R"("health": [100], "healPercentRecover": 10, "delayHealTime": 1)");
    StartPlaying();
    Hero().ReplaceHealth(55);
    // The first beat comes at once, 55 to 65. The next falls at 1 second, inside the 1.5 that
    // follow.
    Step(2);
    EXPECT_EQ(Health(), 65);
    EXPECT_TRUE(Shows("Healing"));
    StepSeconds(1.5f);
    EXPECT_EQ(Health(), 75);

    PutHeroBeyondTheLine(true);
    StepSeconds(3);
    EXPECT_EQ(Health(), 75);
    EXPECT_FALSE(Shows("Healing"));

    // Coming back starts with a beat right away, 75 to 85. Then 95 follows, and the last beat is
    // cut off at the maximum of 100, where the effect stops.
    PutHeroBeyondTheLine(false);
    EXPECT_EQ(Health(), 85);
    EXPECT_TRUE(Shows("Healing"));
    StepSeconds(2.5f);
    EXPECT_EQ(Health(), 100);
    EXPECT_FALSE(Shows("Healing"));
}

TEST_F(HeroTest, AHealIsAtLeastOnePoint) {
    // Five percent of 10 is half a point, which would be lost in whole numbers, so it counts as 1
    // and 3 becomes 4.
    AmendHero(R"("health": [10], "healPercentRecover": 5)");
    StartPlaying();
    Hero().ReplaceHealth(3);
    Step(2);
    EXPECT_EQ(Health(), 4);
}

TEST_F(HeroTest, HeLiesWhereHeFellAndThenReturnsToTheStartInFullHealth) {
    StartPlaying();
    const Vector3 grave = PlayerStartPoint::Position() + Vector3{1, 0, 0};
    PlaceHero(grave);
    Hero().ReplaceHealth(0);
    // He stays down for about 1.6 seconds, so he is checked just before and just after.
    StepSeconds(1.55f);
    EXPECT_FALSE(Hero().isAlive());
    EXPECT_EQ(HeroPosition(), grave);

    StepSeconds(0.1f);
    EXPECT_TRUE(Hero().isAlive());
    EXPECT_EQ(Health(), Hero().maxHealth().value);
    EXPECT_EQ(HeroPosition(), PlayerStartPoint::Position());
    EXPECT_TRUE(Shows("Respawn"));
}

TEST_F(HeroTest, ASecondDeathWithinTheWaitStartsItAnew) {
    StartPlaying();
    Hero().ReplaceHealth(0);
    StepSeconds(1);
    // Brings him back early, 1 second into the wait. If the first wait kept running, it would
    // revive him about 0.6 seconds after the second death, long before the check at 1.55.
    Hero().isPlayerRestoreInitialState(true);
    Step();
    ASSERT_TRUE(Hero().isAlive());

    Hero().ReplaceHealth(0);
    StepSeconds(1.55f);
    EXPECT_FALSE(Hero().isAlive());
    StepSeconds(0.1f);
    EXPECT_TRUE(Hero().isAlive());
}

TEST_F(HeroTest, ABonusCountsOnceWhileItsBuffIsOnAndNotOtherwise) {
    AmendContent("Configs/values/game", R"({"buffMeleWeapon": 7, "buffAura": 2, "buffMagnet": 3})");
    AmendHero(R"("damage": [100, 200, 300, 400], "buffRadius": 5, "magnetRadius": 1)");
    StartPlaying();
    // Each state is set twice in a row, so a bonus added or taken off again on a repeat would
    // show. Switched on, the figures are 200 + 7, 5 + 2 and 1 + 3.
    for (const bool isOn : {false, true, true, false, false}) {
        Hero().ReplaceMagnetBuffActive(isOn);
        SwitchSwordAndAura(isOn);
        EXPECT_EQ(Damage(), isOn ? 207 : 200);
        EXPECT_EQ(Hero().playerBuffRadius().value, isOn ? 7 : 5);
        EXPECT_EQ(Hero().playerCollectMoneyRadius().value, isOn ? 4 : 1);
        EXPECT_EQ(HeroPart("RainbowSword").IsActiveSelf(), isOn);
        EXPECT_EQ(HeroPart("Sword").IsActiveSelf(), !isOn);
    }
}

TEST_F(HeroTest, TheArmouryChangesHisWeaponAndLeavesTheSwordBuffAlone) {
    AmendContent("Configs/values/game", R"({"buffMeleWeapon": 7})");
    AmendHero(R"("damage": [100, 200, 300, 400])");
    StartPlaying();

    // The purchase alone leaves the weapon at level 1; only upgrades raise it.
    Armoury().isBuildPurchase(true);
    Step();
    EXPECT_EQ(Hero().weaponLevel().value, 1);

    // The buff and the upgrade arrive in the same frame.
    Hero().ReplaceMeleWeaponBuffActive(true);
    UpgradeArmoury(1);
    // The third damage entry plus the buff, 300 + 7. The next upgrade moves on to 400 and the
    // bonus stays on top, counted once.
    EXPECT_EQ(Damage(), 307);
    UpgradeArmoury(2);
    EXPECT_EQ(Damage(), 407);
    EXPECT_EQ(Hero().weaponLevel().value, 3);
    SwitchSwordAndAura(false);
    EXPECT_EQ(Damage(), 400);

    // Completing the game takes the weapon back to level 0 and so to the first damage entry.
    contexts().input.CreateEntity().isButtonCompleteGame(true);
    Step(5);
    EXPECT_EQ(Damage(), 100);
    EXPECT_EQ(Hero().weaponLevel().value, 0);
}

TEST_F(HeroTest, InAContinuedGameHisHealthFollowsHisLevelAndHisDamageOnlyTheArmoury) {
    AmendHero(R"("health": [10, 20, 30, 40], "damage": [100, 200, 300, 400])");
    PrepareProgress({{"UserDataPlayerLevel", "3"}});
    StartPlaying();
    EXPECT_EQ(Health(), 40);
    // Player level 3 picks the fourth health entry but leaves the damage at the second, as no
    // armoury has been bought.
    EXPECT_EQ(Damage(), 200);
    Quit();

    // A saved upgrade has to reach the weapon on loading as well, without an upgrade event during
    // play.
    PrepareSave("armory", R"({"BuildPurchasedComponent":true,"BuildUpgradeLevelComponent":1})");
    StartPlaying();
    EXPECT_EQ(Damage(), 300);
    EXPECT_EQ(Hero().weaponLevel().value, 2);
}

TEST_F(HeroTest, TheMagnetRingSurvivesAQuickRenewalAndAFlight) {
    StartPlaying();
    Hero().ReplaceMagnetBuffActive(false);
    // The ring takes up to 1.1 seconds to go out, so the renewal at 0.5 falls within that time.
    // The earlier switch-off must not put out the renewed ring later.
    StepSeconds(0.5f);
    Hero().ReplaceMagnetBuffActive(true);
    StepSeconds(2);
    EXPECT_TRUE(Shows("Magnet"));

    Hero().ReplaceVisibilityDisabled(true);
    Step();
    // Hiding him deactivates the whole view, and the ring's effect with it. It has to play again
    // once he is shown, though the buff itself never changed.
    EXPECT_FALSE(View().Object().IsActiveSelf());
    Hero().ReplaceVisibilityDisabled(false);
    Step(3);
    EXPECT_TRUE(Shows("Magnet"));

    Hero().ReplaceMagnetBuffActive(false);
    StepSeconds(1.1f);
    EXPECT_FALSE(Shows("Magnet"));
}

TEST_F(HeroTest, TheAuraShowsOnlyInABattleBeyondTheLine) {
    StartPlaying();
    for (const bool isFighting : {true, false}) {
        // Going back and beyond the line again within one battle shows that the aura returns, not
        // just that it appears once.
        for (const bool isBeyond : {true, false, true}) {
            Hero().isCombatMode(isFighting);
            // This also runs the frames, so the mode set before it is already in effect when the
            // aura is read.
            PutHeroBeyondTheLine(isBeyond);
            EXPECT_EQ(Shows("Aura"), isFighting && isBeyond);
        }
    }
}

}  // namespace
