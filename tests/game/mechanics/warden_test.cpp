/*
 * Drives the dungeon that turns the hero into a warden, and the warden form itself, by writing
 * components on entities, running frames and reading the result. Buying the first building starts
 * a countdown; the dungeon then rises under its own camera and hands control back. Standing in it
 * fills a dial whose full circle asks for an advertisement, and the reward sends the hero in. The
 * second fixture skips the dungeon and switches the form on directly, to check values, blows and
 * the way back. In both, the fall of the last enemy is what ends the form or sinks the dungeon.
 */
#include "engine/services/local_advertising.h"
#include "engine/ui/image.h"
#include "game/mechanics/warden/warden_view.h"
#include "game/player/control.h"
#include "game/units/combat/hits.h"
#include "tests/game/mechanics/mechanics_test.h"

namespace {

// Tests reach the open dungeon through PlayArmed or PlayUntilOpen. Grant then plays the part of a
// watched advertisement, so no test here has to show one to get the hero inside.
class DungeonTest : public MechanicsTest {
protected:
    // Seconds from the purchase of the first building to the start of the rise. BuyFirstBuilding
    // writes it over the configured time, so the checks don't depend on the game's balance.
    static constexpr float kWait = 2;
    // Heights of the dungeon's y coordinate when it is fully up and fully down.
    static constexpr float kRisen = 1.5f;
    static constexpr float kSunk = -4;

    static GameEntity& Dungeon() { return First(GameMatcher::WardenDungeonButton()); }
    static bool IsOpen() { return Dungeon().wardenDungeonActive().value; }
    static bool IsWarden() { return Hero().wardenActive().value; }
    // Fill of the dial from 0 to 1, the share of ButtonTime the hero has stood in the dungeon.
    static float Dial() { return Dungeon().transform().value->FindDescendant("Dial")->Get<Image>().FillAmount(); }

    // The time is replaced before the purchase, because the purchase is what starts the countdown.
    // The two frames let the systems take it up before a test looks for the timer.
    void BuyFirstBuilding() {
        Dungeon().ReplaceWardenDungeonTime(kWait);
        First(GameMatcher::FirstBuild()).ReplaceBuildPurchased(true);
        Step(2);
    }
    // Level 3 is high enough for the dungeon under the default configuration, and even stages arm
    // it. Pass an odd stage to see it stay down.
    void PlayArmed(int stage = 0) {
        PlayLevel(3, stage);
        Dungeon().isWardenDungeonPressTapToStart(true);
        BuyFirstBuilding();
    }
    // Returns void because the fatal gtest assertions need it. From the purchase it takes about
    // 4.5 seconds: 2 of waiting, 1.5 of rising and 1 until control is back, well within the limit
    // of 10. The reward is marked ready only once the dungeon is open.
    void PlayUntilOpen() {
        PlayArmed();
        ASSERT_TRUE(StepUntil([] { return IsOpen() && HasControl(); }, 10));
        Dungeon().isRewardReady(true);
    }
    // Takes the path of a player who has won: flag, continue button, start button, with time for
    // the screens between. The building is bought again at the end, since each level needs its own
    // purchase to arm the dungeon.
    void GoOnToNextLevel() {
        game().CreateEntity().requestCapturedWinnerFlag(true);
        StepSeconds(3);
        Tap("ContinueButton");
        StepSeconds(3);
        Tap("StartButton");
        BuyFirstBuilding();
    }
    /// What the reward offers do when the advertisement has been watched.
    void Grant() {
        Dungeon().isWardenDungeonStartMovePlayerAnimation(true);
        Dungeon().isWardenDungeonPlayAnimation(true);
        Dungeon().ReplaceWardenDungeonActive(false);
        Control::LockJoystick(game());
        Step();
    }
    /// Whether an advertisement is asked for in that time. It is withdrawn, as if declined.
    bool AsksForAdvertisement(float seconds) {
        // The flag is cleared whatever the outcome, so a request seen by one call can't be counted
        // by the next.
        const bool asks = StepUntil([] { return Dungeon().isWaitAdvResult(); }, seconds);
        Dungeon().isWaitAdvResult(false);
        return asks;
    }
    static float ButtonTime() { return Dungeon().wardenDungeonButtonTime().value; }
};

// The second round repeats the same timings on the next level, so state left over from the first
// rise, walk-in or warden form would show up there.
TEST_F(DungeonTest, RisesLetsTheHeroInAndSinksAndDoesSoAgainOnTheNextLevel) {
    PlayArmed(2);
    for (int round = 0; round < 2; ++round) {
        // The phases are measured one after another, each from the end of the one before: 2
        // seconds until steering is lost, 1.5 until the dungeon is open, 1 until control returns.
        EXPECT_NEAR(SecondsUntil([] { return !CanSteer(); }), kWait, 0.1f);
        EXPECT_EQ(LiveCamera(), CameraIndex::kDungeon);
        EXPECT_NEAR(SecondsUntil(IsOpen), 1.5f, 0.1f);
        EXPECT_FLOAT_EQ(PositionOf(Dungeon()).y, kRisen);
        EXPECT_NEAR(SecondsUntil(HasControl), 1, 0.1f);

        Dungeon().isRewardReady(false);
        StandIn(Dungeon());
        Grant();
        ASSERT_TRUE(StepUntil([] { return !IsHeroShown(); }, 3));
        ASSERT_TRUE(StepUntil(IsWarden, 3));
        EXPECT_NEAR(SecondsUntil(HasControl), Hero().spawnAnimationTime().value + 0.5f, 0.1f);
        EXPECT_FLOAT_EQ(PositionOf(Dungeon()).y, kSunk);
        // The dungeon lies at y -4 by now, so the goal is lifted to ground level. Arriving there
        // proves that nothing of it blocks the way.
        ASSERT_TRUE(WalkTo(PositionOf(Dungeon()).WithY(0), 5)) << "the sunken gate is no obstacle";

        KillEnemies();
        ASSERT_TRUE(StepUntil([] { return !IsWarden() && HasControl(); }, 5));
        if (round == 0) GoOnToNextLevel();
    }
}

TEST_F(DungeonTest, IsNotArmedOnAnOddStage) {
    PlayArmed(1);
    EXPECT_FALSE(Dungeon().hasWardenDungeonTimer());
    // Shows that the purchase itself was noticed, so the missing timer is due to the stage and not
    // to a purchase that went astray.
    EXPECT_TRUE(Dungeon().isFirstBuildPurchased());
}

TEST_F(DungeonTest, IsNotArmedOnAnEarlyLevel) {
    // PlayArmed plays level 3, one below this threshold. The value is amended before play begins.
    AmendContent("Configs/values/game", R"({"levelforActiveWarden": 4})");
    PlayArmed();
    EXPECT_FALSE(Dungeon().hasWardenDungeonTimer());
}

TEST_F(DungeonTest, WaitsForALaunchToEnd) {
    PlayArmed();
    GameEntity& launcher = First(GameMatcher::Launcher());
    launcher.isStartLaunch(true);
    // Half a second past the countdown, the launch still runs and keeps the camera. The dungeon
    // must hold its rise back until the launcher is done and then take the camera within two
    // frames.
    StepSeconds(kWait + 0.5f);
    ASSERT_TRUE(launcher.isLauncherActive());
    EXPECT_EQ(LiveCamera(), CameraIndex::kLaunch);
    ASSERT_TRUE(StepUntil([&] { return !launcher.isLauncherActive(); }, 10));
    Step(2);
    EXPECT_EQ(LiveCamera(), CameraIndex::kDungeon);
    EXPECT_TRUE(StepUntil(HasControl, 5));
}

TEST_F(DungeonTest, DoesNotRiseOnceTheLastEnemyHasFallenNorHoldUpTheNextStage) {
    PlayArmed();
    KillEnemies();
    // The flag is captured at 1.5 seconds, half a second before the countdown would end, so its
    // end would fall into the change of stage. The dungeon must neither rise then nor keep the new
    // stage from giving control.
    StepSeconds(kWait - 0.5f);
    game().CreateEntity().requestCapturedWinnerFlag(true);
    EXPECT_TRUE(StepUntil([] { return Enemies().count() == 5 && HasControl(); }, 10));
    StepSeconds(3);
    EXPECT_FLOAT_EQ(PositionOf(Dungeon()).y, kSunk);
}

TEST_F(DungeonTest, ARiseThatOutlastsTheStageSinksAgainAndLeavesTheReturnAlone) {
    PlayArmed();
    ASSERT_TRUE(StepUntil([] { return !CanSteer(); }, 5));
    KillEnemies();
    // The rise takes 1.5 seconds, so at 1.2 the dungeon is still on its way up when the stage is
    // won.
    StepSeconds(1.2f);
    game().CreateEntity().requestCapturedWinnerFlag(true);
    // Gives the request time to move the camera to the base. Without these frames the wait below
    // would end at once, as the dungeon's camera is still live.
    Step(2);
    // Ends on whichever comes first. If the rise took the camera away from the return, the wait
    // would stop there and the checks for control and stage state would fail.
    ASSERT_TRUE(StepUntil([] { return CanSteer() || LiveCamera() != CameraIndex::kBase; }, 10));
    EXPECT_FALSE(CurrentGame().isNextStageState());
    EXPECT_TRUE(HasControl());
    EXPECT_EQ(Enemies().count(), 5);
    EXPECT_FALSE(IsOpen());
    EXPECT_FLOAT_EQ(PositionOf(Dungeon()).y, kSunk);
}

TEST_F(DungeonTest, EveryFullCircleAsksForAnAdvertisement) {
    PlayUntilOpen();
    StandIn(Dungeon());
    StepSeconds(ButtonTime() / 2);
    EXPECT_NEAR(Dial(), 0.5f, 0.1f);
    // Stepping out empties the dial at once, and the half circle isn't remembered: a whole
    // ButtonTime spent outside brings no request.
    StandAside();
    EXPECT_EQ(Dial(), 0);
    EXPECT_FALSE(AsksForAdvertisement(ButtonTime()));

    for (int visit = 0; visit < 2; ++visit) {
        Dungeon().isRewardReady(true);
        StandIn(Dungeon());
        // Together the two calls put the request between 0.2 seconds before and 0.1 seconds after
        // the full circle. The second visit shows that one request doesn't use the dungeon up.
        EXPECT_FALSE(AsksForAdvertisement(ButtonTime() - 0.2f));
        EXPECT_TRUE(AsksForAdvertisement(0.3f));
        StandAside();
        StepSeconds(15);  // lets the advertisement pass
    }
}

TEST_F(DungeonTest, IsLockedWithoutAnAdvertisement) {
    Service<LocalAdvertising>().FailInitialization();
    PlayUntilOpen();
    // PlayUntilOpen marks the reward as ready, so it has to be withdrawn afterwards.
    Dungeon().isRewardReady(false);
    StandIn(Dungeon());
    EXPECT_TRUE(Dungeon().transform().value->FindDescendant("Locked")->IsActiveSelf());
    EXPECT_FALSE(AsksForAdvertisement(ButtonTime() + 1));
}

TEST_F(DungeonTest, AFullCircleWaitsForTheBattleToEnd) {
    PlayUntilOpen();
    Offers().isRewardCombatMode(true);
    StandIn(Dungeon());
    // The circle is long full by the end of this wait, yet nothing is asked for. Once the combat
    // mode ends the request must follow within 0.6 seconds.
    EXPECT_FALSE(AsksForAdvertisement(ButtonTime() + 2));
    Offers().isRewardCombatMode(false);
    EXPECT_TRUE(AsksForAdvertisement(0.6f));
}

TEST_F(DungeonTest, SinksWithTheLastEnemyAndDropsItsCountdown) {
    PlayUntilOpen();
    StandIn(Dungeon());
    KillEnemies();
    EXPECT_FALSE(AsksForAdvertisement(ButtonTime() + 1));
    EXPECT_EQ(Dial(), 0);
    EXPECT_FLOAT_EQ(PositionOf(Dungeon()).y, kSunk);
    EXPECT_TRUE(HasControl());
}

TEST_F(DungeonTest, ALevelThatEndsDuringTheWalkInGivesTheHeroBack) {
    PlayUntilOpen();
    Grant();
    ASSERT_TRUE(StepUntil([] { return !IsHeroShown(); }, 3));
    // The hero is hidden inside but not yet a warden. The reset must show him again and also drop
    // the change that was still to come.
    Dungeon().requestSetDefaultState(true);
    StepSeconds(2);
    EXPECT_TRUE(IsHeroShown());
    EXPECT_FALSE(IsWarden());
    EXPECT_FLOAT_EQ(PositionOf(Dungeon()).y, kSunk);
}

class WardenTest : public MechanicsTest {
protected:
    static bool IsWardenShown() { return static_cast<bool>(FindObjectOfType<WardenView>()); }
    // The tuple holds copies, so a result kept from before the change can be compared with the
    // hero's values later. The order must match the tuple of configured values in the first test
    // below.
    static auto Stats() {
        const GameEntity& hero = Hero();
        return std::tuple(hero.attackDuration().value, hero.attackRange().value, hero.attackRecharge().value,
                          hero.damage().value, hero.movementSpeed().value);
    }

    // Steering must be lost first, or the wait for its return would succeed before the change had
    // even begun.
    void BecomeWarden() {
        Hero().ReplaceWardenActive(true);
        Step(3);
        ASSERT_FALSE(CanSteer());
        ASSERT_TRUE(StepUntil(CanSteer, 5));
    }
    // One hit worth all the health the warden has left, so it fells him whatever the configuration
    // says.
    void Defeat() {
        CreateHit(game(), Hero().hashCode().value, Hero().wardenHealh().value);
        Step(3);
    }
    void AwaitHero() {
        ASSERT_TRUE(StepUntil([] { return !Hero().wardenActive().value && HasControl(); }, 5));
    }
};

TEST_F(WardenTest, HasItsOwnValuesAndHealthUntilItFallsOrWins) {
    PlayLevel(3);
    const auto own = Stats();
    const GameConfig& config = Config();

    BecomeWarden();
    EXPECT_TRUE(IsWardenShown());
    EXPECT_EQ(Stats(), std::tuple(config.wardenAttackDuration, config.wardenAttackRange, config.wardenAttackRecharge,
                                  config.wardenDamage, config.wardenMovmentSpeed));
    EXPECT_EQ(Hero().wardenHealh().value, Hero().maxHealth().value * config.wardenHealthMultiplay);
    Defeat();
    EXPECT_TRUE(Hero().isWardenDeath());
    EXPECT_FALSE(CanSteer());
    // The hero's own values are back as soon as the warden falls, while steering returns only
    // after the despawn animation.
    EXPECT_EQ(Stats(), own);
    EXPECT_NEAR(SecondsUntil(CanSteer), Hero().deSpawnAnimationTime().value, 0.1f);
    Step();
    EXPECT_FALSE(IsWardenShown());
    EXPECT_FALSE(Hero().isWardenDeath());
    EXPECT_EQ(Hero().health().value, Hero().maxHealth().value);

    BecomeWarden();
    // The first form ended with its health used up, so the second must start with a fresh supply.
    EXPECT_GT(Hero().wardenHealh().value, 0);
    // Winning takes another way out than falling: the change back starts without the death flag.
    KillEnemies();
    EXPECT_TRUE(Hero().isStartTransformToPlayer());
    EXPECT_FALSE(Hero().isWardenDeath());
    AwaitHero();
    EXPECT_EQ(Stats(), own);
}

TEST_F(WardenTest, HasAFixedHealthFromHeroLevelTen) {
    PlayLevel(3, 0, 10);
    BecomeWarden();
    EXPECT_EQ(Hero().wardenHealh().value, 400);
}

TEST_F(WardenTest, ASwingHitsEveryEnemyInReachThatIsNotBehind) {
    PlayLevel(3);
    BecomeWarden();
    const float reach = Config().wardenAttackRange;
    // Offsets from a hero who faces along z, and whether the blow lands. Exactly sideways still
    // counts. The fourth place is closer than the third, about 2.00 against 2.24, so only its
    // being slightly behind spares it; the fifth is ahead but 0.1 out of reach.
    const std::array<std::pair<Vector3, bool>, 5> places{{{{0, 0, reach - 0.1f}, true},
                                                          {{2, 0, 0}, true},
                                                          {{-2, 0, 1}, true},
                                                          {{-2, 0, -0.1f}, false},
                                                          {{0, 0, reach + 0.1f}, false}}};
    Hero().transform().value->SetRotation(Quaternion::Identity());
    std::vector<EntityRef<GameEntity>> enemies;
    for (GameEntity& enemy : Enemies()) {
        // The size of the list is the index of the next place. The lookups with at() throw unless
        // the stage has exactly five enemies.
        MoveTo(enemy, PositionOf(Hero()) + places.at(enemies.size()).first);
        enemy.ReplaceHealth(1000);
        enemies.emplace_back(enemy);
    }
    Hero().ReplaceAttackRangeTarget(enemies[0]->hashCode().value);
    Hero().isAttack(true);
    Step();
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(1000 - enemies.at(i)->health().value, places[i].second ? Config().wardenDamage : 0) << "enemy " << i;
    }
}

TEST_F(WardenTest, TheHeroComesBackWithTheDamageThatIsRightByThen) {
    PlayLevel(3);
    const int unarmed = Hero().damage().value;
    Hero().ReplaceMeleWeaponBuffActive(true);
    Step();
    BecomeWarden();
    // The buff ends while he is a warden. Had the damage from before the change simply been put
    // back, he would return with the bonus.
    Hero().ReplaceMeleWeaponBuffActive(false);
    Step();
    Defeat();
    AwaitHero();
    EXPECT_EQ(Hero().damage().value, unarmed);

    BecomeWarden();
    GameEntity& armoury = First(GameMatcher::AllOf(GameMatcher::Armoury(), GameMatcher::Build()));
    armoury.ReplaceBuildPurchased(true);
    armoury.ReplaceBuildUpgradeLevel(1);
    Step(2);
    // An upgrade during the form must not touch the warden's damage; it shows only once the hero
    // is back.
    EXPECT_EQ(Hero().damage().value, Config().wardenDamage);
    Defeat();
    AwaitHero();
    EXPECT_GT(Hero().damage().value, unarmed);
    EXPECT_EQ(Hero().damage().value, Hero().initialDamage().value);
}

TEST_F(WardenTest, TheLastEnemyFallingAsHeComesOutLeavesTheHeroAsHeWas) {
    PlayLevel(3);
    const auto own = Stats();
    for (GameEntity& enemy : Enemies()) enemy.ReplaceHealth(0);
    Step();
    // BecomeWarden doesn't fit here, as it waits for a warden who can be steered, and with no
    // enemy left the form may end before that.
    Hero().ReplaceWardenActive(true);
    Step(3);
    AwaitHero();
    EXPECT_EQ(Stats(), own);
}

TEST_F(WardenTest, AStageChangeAsHeChangesOrInTheFormLeavesHimFreeToMove) {
    PlayLevel(3);
    const auto own = Stats();
    // While the warden comes out, and once he is out.
    for (const float delay : {0.2f, 3.0f}) {
        Hero().ReplaceWardenActive(true);
        StepSeconds(delay);
        ReloadStage();
        EXPECT_TRUE(StepUntil(CanSteer, 5)) << delay;
        KillEnemies();
        AwaitHero();
        EXPECT_EQ(Stats(), own);
        ReloadStage();
    }
}

}  // namespace
