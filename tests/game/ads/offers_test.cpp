/*
 * Plays through the reward offers: a group's wait ends, its buttons slide in one after another,
 * and a tap pays with an advertisement or, when the building is charged, for nothing. Tests steer
 * by writing timers and flags on the group entities and then step past the slide, the offer and
 * the pause. Results are read from what OnScreen sees and from the state of the hero, the groups
 * and the waiting flags. MechanicOffersTest adds a launcher and an airport to the same helpers.
 */
#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/buttons/reward_element_view.h"
#include "tests/game/ads/ads_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class OffersTest : public AdsTest {
protected:
    // Each of these dereferences a single entity, so the game must have been started before the
    // first call.
    static GameEntity& Mechanics() { return *game().tNTAndElitraRewardGroupEntity(); }
    static GameEntity& Battle() { return *game().battleRewardGroupEntity(); }
    static GameEntity& Sword() { return *game().universalRewardGroupEntity(); }
    static GameEntity& Magnet() { return *game().noMoveRewardGroupEntity(); }
    static UiEntity& Button(const Matcher<UiEntity>& kind) { return *contexts().ui.GetGroup(kind).GetSingleEntity(); }
    static SceneObject& Piece(std::string_view button, std::string_view name) {
        return *Service<Scene>().FindByName(button)->FindDescendant(name);
    }

    // Names come back in the order of this list, not in the order in which they appeared or lie on
    // the screen. The ElementsAre checks rely on that.
    static std::vector<std::string> OnScreen() {
        std::vector<std::string> names;
        for (const char* name :
             {"LauncherOffer", "FlightOffer", "DragonOffer", "AuraOffer", "SwordOffer", "MagnetOffer"}) {
            if (VisibleScreenRect(name)) names.emplace_back(name);
        }
        return names;
    }

    // A wait can hang on an entity of the game context or of the ui context, so both have to be
    // empty.
    static bool IsAnyoneWaiting() {
        return !All(GameMatcher::WaitAdvResult()).empty() ||
               !contexts().ui.GetGroup(UiMatcher::WaitAdvResult()).empty();
    }
    // The component is absent until the buff is first given, so its presence is checked before its
    // value is read.
    static bool HasMagnet() { return Hero().hasMagnetBuffActive() && Hero().magnetBuffActive().value; }
    static bool HasSword() { return Hero().hasMeleWeaponBuffActive() && Hero().meleWeaponBuffActive().value; }

    /// Ends the group's wait, and lets the button slide in.
    void BeginRound(GameEntity& group) {
        group.ReplaceGlobalRewardTimer(0);
        // These 0.4 seconds already count towards the offer. With an offer of 2 seconds, about 1.6
        // are left when the call returns.
        StepSeconds(0.4f);
    }

    // The game and the reward group each keep their own combat flag, and both are raised here.
    void EnterBattle() {
        CurrentGame().isCombatMode(true);
        Battle().isRewardCombatMode(true);
    }
};

TEST_F(OffersTest, TheSwordIsOfferedForItsTimeAndComesAgain) {
    // The wait ends at 3 seconds and the offer at 5, and a new wait of 3 ends at 8. The checks
    // fall at about 2.5, 3.9, 5.5 and 8.5 seconds. At the second one nearly half of the offer is
    // over, hence a fill near 0.5.
    Tune(R"({"UniversalGlobalTime": 3})");
    StartWithAdsLoaded();
    StepSeconds(2.5f);
    EXPECT_THAT(OnScreen(), IsEmpty());
    StepSeconds(1.4f);
    EXPECT_THAT(OnScreen(), ElementsAre("SwordOffer"));
    EXPECT_NEAR(Piece("SwordOffer", "OfferFill").Get<Image>().FillAmount(), 0.5f, 0.1f);
    StepSeconds(1.6f);
    EXPECT_THAT(OnScreen(), IsEmpty());
    StepSeconds(3);
    EXPECT_THAT(OnScreen(), ElementsAre("SwordOffer"));
}

TEST_F(OffersTest, LockedOffersAreSkippedAndAnOfferOfNoTimeShowsNoFill) {
    Tune(R"({"LevelForActiveSword": 1, "LevelForActiveMagnet": 1, "UniversalOfferTime": 0})");
    StartWithAdsLoaded();
    BeginRound(Sword());
    BeginRound(Magnet());
    EXPECT_THAT(OnScreen(), IsEmpty());
    // A skipped round must start the long wait again. Left at zero, the timer would try the locked
    // offer over and over.
    EXPECT_GT(Sword().globalRewardTimer().vlaue, 800);
    EXPECT_GT(Magnet().globalRewardTimer().vlaue, 800);

    // The button is given 1 second out of a total of 0. The fill has to come out as 0, not as the
    // result of a division by zero.
    Button(UiMatcher::UIMeleWeaponBuff()).ReplaceOfferRewardTimer(1);
    Step();
    EXPECT_EQ(Piece("SwordOffer", "OfferFill").Get<Image>().FillAmount(), 0);
}

TEST_F(OffersTest, BattleOffersWaitForABattleTakeTurnsAndEndWithIt) {
    StartWithAdsLoaded();
    BeginRound(Battle());
    // The wait is over but there is no battle, so the round is held back until the flag below is
    // raised.
    EXPECT_THAT(OnScreen(), IsEmpty());

    Battle().isRewardCombatMode(true);
    StepSeconds(0.4f);
    EXPECT_THAT(OnScreen(), ElementsAre("DragonOffer"));
    // About 2.5 seconds in, the dragon's 2 are over and the pause of 1 is still running. A second
    // later, at 3.5, the aura has had its turn since 3.
    StepSeconds(2.1f);
    EXPECT_THAT(OnScreen(), IsEmpty());
    StepSeconds(1);
    EXPECT_THAT(OnScreen(), ElementsAre("AuraOffer"));

    game().CreateEntity().isBattleEnd(true);
    StepSeconds(0.4f);
    EXPECT_THAT(OnScreen(), IsEmpty());
    // The end of the battle cuts the aura's offer short and also sends the group back to its long
    // wait.
    EXPECT_GT(Battle().globalRewardTimer().vlaue, 800);
}

TEST_F(OffersTest, EveryButtonLogsItsOwnLineForATapThatTakesNothing) {
    StartPlaying();  // no advertisement is ready, no battle is on and nothing is charged
    const auto logged = std::make_shared<std::vector<std::string>>();
    Log::Received().Add([logged](LogLevel, std::string_view message) { logged->emplace_back(message); });

    const std::pair<const char*, const char*> buttons[] = {
        {"AuraOffer", "isClickOnAuraReward = true;"},     {"SwordOffer", "isClickOnSwordReward = true;"},
        {"MagnetOffer", "isClickOnMagnetReward = true;"}, {"DragonOffer", "isClickOnDragonReward = true;"},
        {"FlightOffer", "isClickOnElitraReward = true;"}, {"LauncherOffer", "isClickOnTNTReward = true;"},
    };
    // Looks for every click flag on every group, so a click that lands on the wrong group is
    // noticed as well.
    const auto anyTap = [] {
        bool any = false;
        for (const GameEntity* group : {&Mechanics(), &Battle(), &Sword(), &Magnet()}) {
            any = any || group->isClickOnAuraReward() || group->isClickOnSwordReward() ||
                  group->isClickOnMagnetReward() || group->isClickOnDragonReward() || group->isClickOnElitraReward() ||
                  group->isClickOnTNTReward();
        }
        return any;
    };
    for (const auto& [button, line] : buttons) {
        logged->clear();
        // The handler is called directly, so the button need not be on the screen.
        Service<Scene>().FindByName(button)->Get<PointerHandler>().OnPointerClick({});
        // ElementsAre with one matcher demands exactly one message, so an extra line fails the
        // test too.
        EXPECT_THAT(*logged, ElementsAre(testing::HasSubstr(line))) << button;
        EXPECT_FALSE(anyTap()) << button;
    }
    Step(2);
    EXPECT_FALSE(IsAnyoneWaiting());
}

TEST_F(OffersTest, ARoundWhoseLastOfferIsSkippedWaitsLikeAnyOther) {
    StartWithAdsLoaded();
    EnterBattle();
    // An aura that is already playing cannot be offered, which leaves the round without its last
    // turn.
    Battle().isAuraAnimationPlaying(true);
    BeginRound(Battle());
    EXPECT_THAT(OnScreen(), ElementsAre("DragonOffer"));

    // About 3.6 seconds in, the dragon's 2 and the pause of 1 are over, and the aura's turn has
    // been passed over. The group must be back in its long wait, not stuck in the round.
    StepSeconds(3.2f);
    EXPECT_THAT(OnScreen(), IsEmpty());
    EXPECT_GT(Battle().globalRewardTimer().vlaue, 800);
}

TEST_F(OffersTest, TheDragonAndTheAuraCanBeEarned) {
    StartWithAdsLoaded();
    EnterBattle();
    BeginRound(Battle());
    Tap("DragonOffer");
    WatchToTheEnd();
    Step(3);
    EXPECT_TRUE(Battle().isDragonAnimationPlaying());

    // Covers the pause of 1 second and the slide of the next button.
    StepSeconds(1.4f);
    EnterBattle();
    Tap("AuraOffer");
    WatchToTheEnd();
    EXPECT_TRUE(Hero().auraBuffActive().value);
}

TEST_F(OffersTest, AnEarnedBuffCountsDownOnItsButtonAndThenLeaves) {
    StartWithAdsLoaded();
    BeginRound(Sword());
    UiEntity& button = Button(UiMatcher::UIMeleWeaponBuff());
    // The duration has to be set before the buff is earned, since the countdown starts from it.
    button.ReplaceUIBuffTime(95.7f);
    Tap("SwordOffer");
    EXPECT_EQ(contexts().analytic.aDSAnalyticInformationRewardEntity()->aDSPlacement().value, "rainbow_sword_reward");
    WatchToTheEnd();
    EXPECT_TRUE(HasSword());
    // The fraction is cut off, not rounded: just under 95.7 seconds is one minute and 35, where
    // rounding would give 01:36.
    EXPECT_EQ(Piece("SwordOffer", "TimerText").Get<Label>().text, "01:35");

    // An advertisement is ready again, so if the second tap opens nothing, it is the running buff
    // that stops it.
    AwaitRewardedAd();
    Tap("SwordOffer");
    EXPECT_FALSE(AwaitPlaceholder());

    button.ReplaceUIBuffTimer(0.5f);
    StepSeconds(1);
    EXPECT_FALSE(HasSword());
    EXPECT_FALSE(Sword().isSwordAnimationPlaying());
    EXPECT_THAT(OnScreen(), IsEmpty());
}

TEST_F(OffersTest, TheMagnetRestsDuringAFlightAndEndsWithTheCapture) {
    StartWithAdsLoaded();
    BeginRound(Magnet());
    Tap("MagnetOffer");
    WatchToTheEnd();
    const auto left = [] { return Button(UiMatcher::UIMaghetBuff()).uIBuffTimer().value; };
    const float atTakeOff = left();

    GameEntity& flight = game().CreateEntity();
    flight.AddElytraActive(true);
    StepSeconds(1);
    // Exact equality is meant: a flight must take nothing at all off the countdown.
    EXPECT_EQ(left(), atTakeOff);
    flight.ReplaceElytraActive(false);
    StepSeconds(1);
    EXPECT_NEAR(left(), atTakeOff - 1, 0.05f);

    // The magnet still has time left here, so it is the capture that ends it and takes the button
    // away.
    game().CreateEntity().requestCapturedWinnerFlag(true);
    StepSeconds(0.4f);
    EXPECT_FALSE(HasMagnet());
    EXPECT_THAT(OnScreen(), IsEmpty());
}

TEST_F(OffersTest, AnAdvertisementThatWasNotWatchedPaysNothingThenOrLater) {
    StartWithAdsLoaded();
    BeginRound(Magnet());
    const std::pair<const char*, std::function<void()>> mishaps[] = {
        {"closed",
         [&] {
             Tap("MagnetOffer");
             CloseEarly();
         }},
        {"failed to display",
         [&] {
             Ads().ScriptOf(AdFormat::Rewarded).failedDisplays = 1;
             Tap("MagnetOffer");
         }},
        {"expired",
         [&] {
             Ads().Expire(AdFormat::Rewarded);
             Tap("MagnetOffer");
         }},
        {"closed after a late notice",
         [&] {
             // The reward notice arrives while nobody is waiting. It must not be kept and credited
             // to the tap that comes next and is closed early.
             Ads().Notify(AdFormat::Rewarded, AdNotice::RewardEarned);
             Tap("MagnetOffer");
             CloseEarly();
         }},
    };
    for (const auto& [name, happen] : mishaps) {
        SCOPED_TRACE(name);
        happen();
        Step(5);
        EXPECT_FALSE(HasMagnet());
        EXPECT_FALSE(IsAnyoneWaiting());
        // Each mishap uses up the loaded advertisement, so the next one starts with a new one that
        // is ready.
        AwaitRewardedAd();
    }

    // A sword earned afterwards would also pay out any magnet wait that a mishap had left behind.
    BeginRound(Sword());
    Tap("SwordOffer");
    WatchToTheEnd();
    EXPECT_TRUE(HasSword());
    EXPECT_FALSE(HasMagnet());
}

TEST_F(OffersTest, ARejectedResultForgetsEveryWaitSoTheNextEarnedOnePaysOnlyItsOwn) {
    StartWithAdsLoaded();
    // Three waits are set by hand on the launcher and two buttons, as if several taps were open at
    // once.
    Launcher().isWaitAdvResult(true);
    Button(UiMatcher::UIAuraBuff()).isWaitAdvResult(true);
    Button(UiMatcher::UIDragonMechanic()).isWaitAdvResult(true);
    // Hidden without a RewardEarned before it means that the advertisement was not watched, and
    // that one result has to clear all three waits.
    Ads().Notify(AdFormat::Rewarded, AdNotice::Hidden);
    Step(2);
    EXPECT_FALSE(IsAnyoneWaiting());

    Button(UiMatcher::UIMaghetBuff()).isWaitAdvResult(true);
    // The order matters: the reward is noted first, and Hidden then closes the advertisement as an
    // earned one.
    Ads().Notify(AdFormat::Rewarded, AdNotice::RewardEarned);
    Ads().Notify(AdFormat::Rewarded, AdNotice::Hidden);
    Step(3);
    EXPECT_TRUE(HasMagnet());
    // If the rejected result had left a wait behind, this earned one would have paid it too.
    EXPECT_FALSE(Hero().hasAuraBuffActive() && Hero().auraBuffActive().value);
    EXPECT_FALSE(Battle().isDragonAnimationPlaying());
    EXPECT_FALSE(Launcher().isStartLaunch() || Mechanics().isLaunchAnimationPlaying());
}

TEST_F(OffersTest, AResultThatFollowsAHandledOneIsNotLost) {
    StartWithAdsLoaded();
    Ads().Notify(AdFormat::Rewarded, AdNotice::DisplayFailed);
    // One frame lets the failed result be taken up, so the next result arrives while the first is
    // being cleared away.
    Step();
    Button(UiMatcher::UIMaghetBuff()).isWaitAdvResult(true);
    Ads().Notify(AdFormat::Rewarded, AdNotice::RewardEarned);
    Ads().Notify(AdFormat::Rewarded, AdNotice::Hidden);
    Step(2);
    EXPECT_TRUE(HasMagnet());
    // No result entity may remain, or a later wait could be paid by it.
    EXPECT_TRUE(adv().GetGroup(AdvMatcher::AdvReward()).empty());
}

TEST_F(OffersTest, TheColumnsLeaveWithTheSteeringAndNoAdvertisementBringsThemBack) {
    StartWithAdsLoaded();
    BeginRound(Magnet());
    First(GameMatcher::Joystick()).ReplaceJoystickActive(false);
    // A freshly loaded advertisement updates the offers, and this must not slide the buttons back
    // in while steering is off.
    Ads().Notify(AdFormat::Rewarded, AdNotice::Loaded);
    StepSeconds(0.4f);
    EXPECT_THAT(OnScreen(), IsEmpty());

    First(GameMatcher::Joystick()).ReplaceJoystickActive(true);
    StepSeconds(0.4f);
    EXPECT_THAT(OnScreen(), ElementsAre("MagnetOffer"));
}

TEST_F(OffersTest, AButtonFadesWhileAPadLiesUnderItTakesATapAllTheSameAndComesBackWhenThePadHides) {
    StartWithAdsLoaded();
    BeginRound(Magnet());
    const auto alpha = [] { return Service<Scene>().FindByName("MagnetOffer")->Get<CanvasGroup>().Alpha(); };
    EXPECT_EQ(alpha(), 1);

    // The hero steps aside so far that the camera, which follows him, shows the attack pad under the button.
    const Camera& camera = *First(GameMatcher::GameRendererCamera()).gameRendererCamera().value;
    const std::optional<Rect> button = VisibleScreenRect("MagnetOffer");
    ASSERT_TRUE(button);
    // The ray through the button's middle meets the ground where the camera shows it under the
    // button. The pad's centre minus that point is how far the view must move: with the ground
    // point at x = 4 and the pad at x = 10, the hero steps 6 along x.
    const Ray ray = camera.ScreenPointToRay(button->Center());
    const std::optional<float> along = Plane{}.Raycast(ray);
    ASSERT_TRUE(along);
    GameEntity& pad = First(GameMatcher::StartAttackPoint());
    Vector3 aside = pad.bounds().value.center - ray.GetPoint(*along);
    // The hero must stay at his height, so just the horizontal part is used.
    aside.y = 0;
    PlaceHero(PositionOf(Hero()) + aside);
    // Gives the camera time to catch up with the hero and the button time to fade.
    StepSeconds(2);
    EXPECT_NEAR(alpha(), kYieldingAlpha, 0.01f);

    Tap("MagnetOffer");
    // The placeholder has to be showing before it can be closed, so this also proves that the
    // faded button took the tap.
    CloseEarly();
    ObjectOf(pad).SetActive(false);
    StepSeconds(0.3f);
    EXPECT_EQ(alpha(), 1);
}

/// With a launcher and an airport that stand and are recharging.
class MechanicOffersTest : public OffersTest {
protected:
    void SetUp() override {
        StartWithAdsLoaded();
        for (GameEntity* building : {&Launcher(), &Airport()}) {
            building->ReplaceSetActive(true);
            // A time of 100 means that the building is not charged, so its offer costs an
            // advertisement. It also serves as a mark: a value above 100 later can only come from
            // a new recharge.
            building->ReplaceTimerReady(100);
        }
        Step(3);
        // Clears whatever buttons the start has brought up and lets them slide out, so that each
        // test begins with no offer on the screen.
        for (UiEntity& button : contexts().ui.GetGroup(UiMatcher::UIShowRewardElement()))
            button.ReplaceUIShowRewardElement(false);
        StepSeconds(0.4f);
    }
};

TEST_F(MechanicOffersTest, TheLauncherCanBeEarned) {
    BeginRound(Mechanics());
    EXPECT_THAT(OnScreen(), ElementsAre("LauncherOffer"));
    Tap("LauncherOffer");
    WatchToTheEnd();
    EXPECT_TRUE(StepUntil([] { return Mechanics().isLaunchAnimationPlaying(); }, 1));
    // The launch has restarted the recharge with more than the 100 set in SetUp, which had only
    // been counting down.
    EXPECT_GT(Launcher().timerReady().value, 100);
}

TEST_F(MechanicOffersTest, TheFlightFollowsTheLauncherAndCanBeEarned) {
    BeginRound(Mechanics());
    // With the 0.4 seconds of BeginRound this is 3.4, past the launcher's 2 and the pause of 1.
    StepSeconds(3);
    EXPECT_THAT(OnScreen(), ElementsAre("FlightOffer"));
    Tap("FlightOffer");
    WatchToTheEnd();
    EXPECT_TRUE(StepUntil([] { return Mechanics().isElitraAnimationPlaying(); }, 1));
    // The flight is the last offer, so taking it ends the round and starts the long wait.
    EXPECT_GT(Mechanics().globalRewardTimer().vlaue, 800);
}

TEST_F(MechanicOffersTest, ALauncherThatChargesDuringItsOfferIsFreeAndTheRoundGoesOn) {
    BeginRound(Mechanics());
    Launcher().ReplaceTimerReady(0);
    // About 1.9 seconds into the round. An offer that ran its full time would hold the flight back
    // until 3, so charging has ended the launcher's paid turn early, while its button stays as a
    // free one.
    StepSeconds(1.5f);
    EXPECT_THAT(OnScreen(), ElementsAre("LauncherOffer", "FlightOffer"));
    EXPECT_TRUE(Piece("LauncherOffer", "FreeTag").IsActiveSelf());

    Tap("LauncherOffer");
    EXPECT_FALSE(AwaitPlaceholder());
    EXPECT_TRUE(Mechanics().isLaunchAnimationPlaying());
}

TEST_F(MechanicOffersTest, AChargedAirportIsFreeAndTellsAnalyticsNothing) {
    // No round is started: a charged airport brings up its button by itself.
    Airport().ReplaceTimerReady(0);
    StepSeconds(0.4f);
    EXPECT_THAT(OnScreen(), ElementsAre("FlightOffer"));
    EXPECT_TRUE(Piece("FlightOffer", "FreeTag").IsActiveSelf());

    Tap("FlightOffer");
    EXPECT_FALSE(AwaitPlaceholder());
    EXPECT_TRUE(Mechanics().isElitraAnimationPlaying());
    // The free flight has used up the charge, so the ready flag has to be gone.
    EXPECT_FALSE(Mechanics().isRewardElitraReady());
    EXPECT_FALSE(contexts().analytic.aDSAnalyticInformationRewardEntity()->hasADSPlacement());
}

TEST_F(MechanicOffersTest, AGlobalTimerRestartedInTheMiddleOfARoundDoesNotStopIt) {
    BeginRound(Mechanics());
    // Set at about 0.4 seconds, it ends at 4.4. The pause ends at 3, but the flight still waits
    // for this timer: nothing shows at 3.9, and the button is in at 4.9.
    Mechanics().ReplaceGlobalRewardTimer(4);  // outlasts the launcher's offer and the recharge
    StepSeconds(3.5f);
    EXPECT_THAT(OnScreen(), IsEmpty());
    StepSeconds(1);
    EXPECT_THAT(OnScreen(), ElementsAre("FlightOffer"));
}

TEST_F(MechanicOffersTest, ARoundThatWasCutShortDoesNotStopTheNext) {
    BeginRound(Mechanics());
    Mechanics().isRewardNoEnemy(true);
    Step();
    // Without enemies the offer's timer is removed in mid-turn, not merely hidden.
    EXPECT_FALSE(Mechanics().hasOfferRewardTimer());

    Mechanics().isRewardNoEnemy(false);
    Launcher().ReplaceTimerReady(0);  // so that the launcher's turn is skipped
    Step(3);
    BeginRound(Mechanics());
    // The launcher is passed over, so the new round opens with the flight at once. Leftovers of
    // the broken round would keep it from starting.
    EXPECT_TRUE(Mechanics().isShowElitraRewardOffer());
}

TEST_F(MechanicOffersTest, NothingIsLaunchedAtAnEmptyField) {
    BeginRound(Mechanics());
    Tap("LauncherOffer");
    ASSERT_TRUE(AwaitPlaceholder());
    // The field is emptied while the advertisement is showing, so the check made at the tap has
    // already passed and the one made on the result must refuse the launch.
    for (GameEntity& enemy : All(GameMatcher::Enemy())) enemy.isAlive(false);
    CurrentGame().ReplaceAliveEnemiesCount(0);
    WatchToTheEnd();
    Step(3);
    EXPECT_FALSE(Mechanics().isLaunchAnimationPlaying());
    // The recharge was not restarted, and the wait is released although nothing was paid out.
    EXPECT_LE(Launcher().timerReady().value, 100);
    EXPECT_FALSE(IsAnyoneWaiting());
}

TEST_F(MechanicOffersTest, ABaseWithoutAnAirportAsksForNoAdvertisement) {
    Airport().isElytraAirport(false);
    // The click flag is set directly, without a button, so the group itself has to notice that
    // there is no airport.
    Mechanics().isClickOnElitraReward(true);
    EXPECT_FALSE(AwaitPlaceholder());
}

TEST_F(OffersTest, AnEarnedResultLetsTheHeroIntoTheDungeon) {
    StartWithAdsLoaded();
    GameEntity& dungeon = First(GameMatcher::WardenDungeonButton());
    EXPECT_TRUE(dungeon.isRewardReady());
    // The dungeon asks for the advertisement through its own flag and not through a reward group,
    // but it shares the same result and the same waiting flags.
    dungeon.isWardenDungeonShowReward(true);
    WatchToTheEnd();
    EXPECT_FALSE(IsAnyoneWaiting());
    // The hero needs time to get inside, so his flag is awaited for up to 15 seconds after the
    // result.
    EXPECT_TRUE(StepUntil([] { return Hero().wardenActive().value; }, 15));
}

}  // namespace
