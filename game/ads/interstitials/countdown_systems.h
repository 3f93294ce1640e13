/*
 * Runs a cycle on the one interstitial entity: a timer is set, ticks down, gives way to a ready
 * flag, and the flag leads to a request for the advertisement. The start of play or an unwrapped
 * base sets the timer, and a rewarded advertisement sets it anew. When the flag meets a started
 * game, the try system either asks for the showing or sets a short retry. The show system passes
 * the request to the advertisement context and starts the next countdown, while a captured flag
 * breaks the cycle off.
 */
#pragma once

// The countdown to the next interstitial, and what happens when it ends.

#include "game/ads/ad_reports.h"
#include "game/ads/rewards/reward_config.h"
#include "game/core/prelude.h"

namespace Interstitials {

inline constexpr const char* kReportedType = "interstitial";

/// -1 until the player's progress has one.
inline int LevelNumber(GameContext& game) {
    const GameEntity& user = *game.userDataEntity();
    return user.hasUserDataGameLevelNumber() ? user.userDataGameLevelNumber().value : -1;
}

// With an active level of 3, levels 3 and up are timed; level 2 is not, nor is the -1 of a player
// without progress.
inline bool AreTimed(GameContext& game, const RewardConfig& config) {
    return LevelNumber(game) >= config.interstitialLevelForActive;
}

// Leaves the timer alone, because the callers differ there: after a showing it starts again, after
// a captured flag it is removed.
inline void ForgetOccasion(GameEntity& timing) {
    timing.isInterstitialTimerReady(false);
    timing.isInterstitialCombatMode(false);
    timing.isInterstitialBattleEnd(false);
}

}  // namespace Interstitials

/// Whoever has watched a rewarded advertisement is left in peace for longer.
class InterstitialAddOvertimeReactiveSystem final : public ReactiveSystem<AdvEntity> {
public:
    InterstitialAddOvertimeReactiveSystem(GameContext& game, AdvContext& adv, const RewardConfig& config)
        : ReactiveSystem(adv, Added(AdvMatcher::AdvRewardOk())), _game(game), _config(config) {}

private:
    bool Filter(const AdvEntity& /*result*/) const override { return Interstitials::AreTimed(_game, _config); }

    void React(AdvEntity& /*result*/) override {
        // An interstitial that was already due is withdrawn as well. The overtime takes the place
        // of the time left and is not added to it: with 5 seconds left and an overtime of 90, the
        // countdown stands at 90.
        GameEntity& timing = *_game.interstitialEntity();
        timing.isInterstitialTimerReady(false);
        timing.ReplaceInterstitialTimer(_config.interstitialOvertime);
    }

    GameContext& _game;
    const RewardConfig& _config;
};

class InterstitialStartTimerReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    InterstitialStartTimerReactiveSystem(GameContext& game, const RewardConfig& config)
        : ReactiveSystem(game, Added(GameMatcher::AnyOf(GameMatcher::InterstitialTapToStart(),
                                                        GameMatcher::InterstitialUnwrapBase()))),
          _game(game),
          _config(config) {}

private:
    bool Filter(const GameEntity& /*timing*/) const override { return Interstitials::AreTimed(_game, _config); }
    // Sets the full time whatever was left, so 10 seconds remaining of 60 become 60 again.
    void React(GameEntity& timing) override { timing.ReplaceInterstitialTimer(_config.interstitialTime); }

    GameContext& _game;
    const RewardConfig& _config;
};

// Keeps itself going: replacing the timer in React is what triggers the next frame's tick, so the
// countdown needs no other clock and ends when the timer is removed.
class InterstitialTimerReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit InterstitialTimerReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::InterstitialTimer())) {}

private:
    // A timer can be gone by the time its trigger is handled, since the last tick replaces it and
    // then removes it, and a captured flag removes it too.
    bool Filter(const GameEntity& timing) const override { return timing.hasInterstitialTimer(); }

    void React(GameEntity& timing) override {
        const float left = timing.interstitialTimer().value - Time::DeltaTime();
        timing.ReplaceInterstitialTimer(left);
        // With 0.02 seconds left and a frame of 0.03, the rest is -0.01: the flag goes up and the
        // timer goes away in this same reaction.
        if (left > 0) return;
        timing.isInterstitialTimerReady(true);
        timing.RemoveInterstitialTimer();
    }
};

/// On one level, a captured flag brings an interstitial whatever the countdown says.
class InterstitialFirstShowReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    InterstitialFirstShowReactiveSystem(Contexts& contexts, const RewardConfig& config)
        : BatchReactiveSystem(contexts.game, Added(GameMatcher::CapturedWinnerFlag())),
          _contexts(contexts),
          _config(config) {}

private:
    bool Filter(const GameEntity& /*capture*/) const override {
        // Equality, not a minimum: the levels before and after this one get nothing from here.
        return Interstitials::LevelNumber(_contexts.game) == _config.interstitialFirstShowLevel;
    }

    // Works on the whole batch, so several captures in one frame bring one request. It goes
    // straight to the advertisement context, past the timing entity and its ready flag.
    void ReactToAll(EntityBatch<GameEntity> /*captures*/) override {
        _contexts.adv.CreateEntity().requestAdvShowInterstitial(true);
        AdReports::Begin(AdReports::OfInterstitial(_contexts.analytic), Interstitials::kReportedType,
                         "first_trigger_captured_winner_flag");
    }

    Contexts& _contexts;
    const RewardConfig& _config;
};

/// Lets a due interstitial through, unless none is loaded or the hero is out in a battle.
class OLDTryShowInterstitialReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    // Fires when the second of the two flags arrives, whichever that is, so a countdown that ran
    // out before play began is acted on once play starts.
    explicit OLDTryShowInterstitialReactiveSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game, Added(GameMatcher::AllOf(GameMatcher::InterstitialTimerReady(),
                                                                 GameMatcher::InterstitialGameStarted()))),
          _analytic(contexts.analytic) {}

private:
    static constexpr float kRetrySeconds = 2;

    void React(GameEntity& timing) override {
        // Both are needed: a battle does not hold the interstitial back while the hero stays
        // behind the front line.
        const bool isFighting = timing.isInterstitialCombatMode() && timing.isInterstitialPlayerBeyondFrontLine();
        if (isFighting || !timing.isInterstitialReady()) {
            // The trigger answers to the flag being added, not to its standing. Left on, it could
            // not be added again when the retry runs out, and the interstitial would not be tried
            // again.
            timing.isInterstitialTimerReady(false);
            timing.ReplaceInterstitialTimer(kRetrySeconds);
            return;
        }
        // Analytics passes the request on to the interstitials' entity, by its type.
        AdReports::Begin(AdReports::OfRewarded(_analytic), Interstitials::kReportedType, "timer");
        timing.requestShowInterstitial(true);
    }

    AnalyticContext& _analytic;
};

/// In no group: a gate that waits for a flag, a new level or a rescue.
class TryShowInterstitialReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit TryShowInterstitialReactiveSystem(Contexts& contexts)
        : ReactiveSystem(
              contexts.game,
              Added(GameMatcher::AllOf(GameMatcher::InterstitialTimerReady(), GameMatcher::InterstitialReady())
                        .AnyOf(GameMatcher::InterstitialCapturedFlag(), GameMatcher::InterstitialLevelUp(),
                               GameMatcher::InterstitialVillagerFree())
                        .NoneOf(GameMatcher::InterstitialCombatMode()))),
          _analytic(contexts.analytic) {}

private:
    void React(GameEntity& timing) override {
        AdReports::Begin(AdReports::OfRewarded(_analytic), Interstitials::kReportedType, Placement(timing));
        timing.requestShowInterstitial(true);
    }

    // When several occasions stand at once, the rescue is named before the new level, and that
    // before the flag. The flag needs no test, since the trigger asks for at least one of the
    // three.
    static const char* Placement(const GameEntity& timing) {
        if (timing.triggerInterstitialVillagerFree()) return "trigger_villager_free";
        return timing.triggerInterstitialLevelUp() ? "trigger_player_level_up" : "trigger_captured_winner_flag";
    }

    AnalyticContext& _analytic;
};

class ShowInterstitialReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    ShowInterstitialReactiveSystem(Contexts& contexts, const RewardConfig& config)
        : ReactiveSystem(contexts.game, Added(GameMatcher::ShowInterstitial())), _adv(contexts.adv), _config(config) {}

private:
    void React(GameEntity& timing) override {
        Dbg::LogCyan("SHOW INTERSTATIL");
        _adv.CreateEntity().requestAdvShowInterstitial(true);
        // Clears the ready flag, so that the end of the next countdown can raise it afresh.
        Interstitials::ForgetOccasion(timing);
        // The new countdown runs from the request, not from the moment the advertisement closes.
        timing.ReplaceInterstitialTimer(_config.interstitialTime);
    }

    AdvContext& _adv;
    const RewardConfig& _config;
};

/// A captured flag stops the countdown, and shuts the gate until play is next started.
class InterstitialDefaultStateReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit InterstitialDefaultStateReactiveSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::CapturedWinnerFlag())), _game(game) {}

private:
    void ReactToAll(EntityBatch<GameEntity> /*captures*/) override {
        GameEntity& timing = *_game.interstitialEntity();
        Interstitials::ForgetOccasion(timing);
        timing.isInterstitialGameStarted(false);
        // The timer may be absent, for instance when it has run out and only the ready flag was
        // left.
        if (timing.hasInterstitialTimer()) timing.RemoveInterstitialTimer();
    }

    GameContext& _game;
};
