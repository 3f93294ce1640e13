/*
 * Fixture for tests that need advertisements in the running game. Its constructor amends the
 * reward settings before a test boots the game, and the helpers then take an advertisement from
 * loading through showing to its end. Their ASSERT macros leave just the helper on a failure, so
 * the test that called it goes on.
 */
#pragma once

#include "engine/services/local_advertising.h"
#include "game/ads/rewards/reward_config.h"
#include "tests/support/game_test.h"

/// The shipped game with every offer unlocked, and no timer that runs out before a test wants it to.
class AdsTest : public GameTest {
protected:
    using AdvState = Core::Advertisement::AdvState;

    AdsTest() {
        SkipTutorial();
        // Waits of 900 seconds never end by themselves within a test, so a round starts when the
        // test ends the wait. Offers of 2 seconds and pauses of 1 are short enough to sit through.
        Tune(R"({"TNTandElitraGlobalTime": 900, "TNTandElitraOfferTime": 2, "TNTandElitraRechrgeTime": 1,
                 "BattleGlobalTime": 900, "BattleOfferTime": 2, "BattleRechrgeTime": 1,
                 "UniversalGlobalTime": 900, "UniversalOfferTime": 2, "NoMoveGlobalTime": 900,
                 "LevelForActiveTNT": 0, "LevelForActiveElitra": 0, "LevelForActiveDragon": 0,
                 "LevelForActiveAura": 0, "LevelForActiveSword": 0, "LevelForActiveMagnet": 0})");
    }

    void Tune(const std::string& json) { AmendContent("Configs/values/rewards", json); }
    static const RewardConfig& Timing() { return ConfigsCatalogsManager::GetConfig<RewardConfig>(); }

    static LocalAdvertising& Ads() { return Service<LocalAdvertising>(); }
    static AdvContext& adv() { return contexts().adv; }
    // The entity of a format may be missing, for instance before it is created, so null counts as
    // not being in the state.
    static bool IsIn(const AdvEntity* format, AdvState state) { return format && format->advState().value == state; }

    void AwaitRewardedAd() {
        ASSERT_TRUE(StepUntil([] { return IsIn(adv().advRewardedEntity(), AdvState::Ready); }, 10));
    }
    void StartWithAdsLoaded() {
        BootToMenu();
        // Loading is awaited in the menu, so play begins with a rewarded advertisement that is
        // ready.
        AwaitRewardedAd();
        Tap("StartButton");
        Step(5);
    }
    [[nodiscard]] bool AwaitPlaceholder(float seconds = 0.1f) {
        return StepUntil([] { return Ads().Showing().has_value(); }, seconds);
    }
    void WatchToTheEnd() {
        ASSERT_TRUE(AwaitPlaceholder());
        // Showing() is empty again once the placeholder has run out; 4 seconds is the limit for
        // that, not its length.
        ASSERT_TRUE(StepUntil([] { return !Ads().Showing(); }, 4));
    }
    void CloseEarly() {
        ASSERT_TRUE(AwaitPlaceholder());
        Tap("AdCloseButton");
        ASSERT_FALSE(Ads().Showing());
    }
};
