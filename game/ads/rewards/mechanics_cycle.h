/*
 * Runs two flows over one group entity and the same two buttons. On certain occasions the free
 * flow looks for a building whose timer stands at zero, marks the mechanic ready and shows its
 * button; a start, or a click on a ready mechanic, hides it. The paid flow goes from the global
 * timer to a request, an offer with its own timer, a recharge and the other offer, and begins
 * again when both are used. The ready flags join the two: a ready mechanic is skipped by the paid
 * flow, and its offer, if already up, ends with the button left in place.
 */
#pragma once

// The offers of the launcher and then the flight. Each also shows its button, free of charge, while it is charged.

#include "game/ads/rewards/cycle_rules.h"
#include "game/core/queries.h"

namespace Offers {

using TNTAndElitraRewardInitialize = GroupInitialize<&GameContext::isTNTAndElitraRewardGroup>;
using GlobalTimerTNTAndElitraRewardReactiveSystem = GlobalTimerRule<&GameMatcher::TNTAndElitraRewardGroup>;
using RechargeTimerTNTAndElitraRewardReactiveSystem =
    RechargeTimerRule<&GameMatcher::TNTAndElitraRewardGroup, &GameEntity::requestTryShowTNTAndElitraReward>;

// A request that arrives while one of these timers runs is dropped by both show rules. The global
// and recharge rules remove their own timer right after raising the flag or request, so it does
// not block what it started.
inline bool HasTimer(const GameEntity& group) {
    return group.hasGlobalRewardTimer() || group.hasOfferRewardTimer() || group.hasRechargeRewardTimer();
}

inline bool CanLaunch(const GameEntity& group) {
    return group.isRewardSetActiveLauncher() && group.isLauncherRewardLevelReached();
}

inline bool CanFly(const GameEntity& group) {
    return group.isRewardSetActiveElitra() && group.isElitraRewardLevelReached();
}

// --- Free of charge ---

/// Brings out the button of a mechanic that is charged.
class FreeMechanicRule : public Rule<> {
protected:
    // The occasion only wakes the rule. Nothing here watches the building's timer itself, so a
    // building that reaches zero is noticed at the next occasion.
    FreeMechanicRule(Contexts& contexts, const Matcher<GameEntity>& occasion, const Matcher<GameEntity>& building,
                     const Offer& offer)
        : Rule(contexts, Added(occasion)),
          _buildings(contexts.game.GetGroup(GameMatcher::AllOf(building, GameMatcher::TimerReady()))),
          _offer(offer) {}

    /// Notes that it is charged, and tells whether the player has it yet.
    virtual bool MarkCharged(GameEntity& group) const = 0;

private:
    bool Filter(const GameEntity& group) const final { return group.isTNTAndElitraRewardGroup() && IsPlaying(game()); }

    void React(GameEntity& group) final {
        for (const GameEntity& building : _buildings) {
            UiEntity& element = ElementOf(_offer);
            // Zero means charged: a building at 3 is passed over, one at 0 goes on. A button
            // already out is left alone, so a second charged building changes nothing once the
            // first has shown it.
            if (building.timerReady().value != 0 || element.uIShowRewardElement().value) continue;
            if (MarkCharged(group)) element.ReplaceUIShowRewardElement(true);
        }
    }

    GameGroup& _buildings;
    const Offer& _offer;
};

class TNTReadyReactiveSystem final : public FreeMechanicRule {
public:
    explicit TNTReadyReactiveSystem(Contexts& contexts)
        : FreeMechanicRule(contexts,
                           GameMatcher::AnyOf(GameMatcher::ButtonTapToStartPress(), GameMatcher::RewardSetActive(),
                                              GameMatcher::TntLauncherZero(), GameMatcher::UnwrapBase()),
                           GameMatcher::Launcher(), kLauncher) {}

private:
    // The flag is set before the test and whatever its result, so a charged launcher counts as
    // ready in the paid flow even if its button may not be shown yet.
    bool MarkCharged(GameEntity& group) const override {
        group.isRewardTNTReady(true);
        return CanLaunch(group);
    }
};

class ElitraReadyReactiveSystem final : public FreeMechanicRule {
public:
    explicit ElitraReadyReactiveSystem(Contexts& contexts)
        : FreeMechanicRule(contexts,
                           GameMatcher::AnyOf(GameMatcher::ButtonTapToStartPress(), GameMatcher::RewardSetActive(),
                                              GameMatcher::ElitraLouncherZero(), GameMatcher::WardenActiveFalse(),
                                              GameMatcher::UnwrapBase()),
                           GameMatcher::ElytraAirport(), kFlight) {}

private:
    bool MarkCharged(GameEntity& group) const override {
        group.isRewardElitraReady(true);
        return CanFly(group);
    }
};

class HideTntUIElementReactiveSystem final : public Rule<> {
public:
    explicit HideTntUIElementReactiveSystem(Contexts& contexts) : Rule(contexts, Added(GameMatcher::StartLaunch())) {}

private:
    void React(GameEntity& /*launcher*/) override { Hide(kLauncher); }
};

class HideElitraUIElementReactiveSystem final : public Rule<> {
public:
    // WardenActiveTrue is raised on the other reward groups too, so React can run several times
    // for one change; each run writes the same false.
    explicit HideElitraUIElementReactiveSystem(Contexts& contexts)
        : Rule(contexts,
               Added(GameMatcher::AnyOf(GameMatcher::ElytraNeedToActivate(), GameMatcher::WardenActiveTrue()))) {}

private:
    void React(GameEntity& /*cause*/) override { Hide(kFlight); }
};

class ClickOnTNTWhenRewardReadyReactiveSystem final : public Rule<> {
public:
    explicit ClickOnTNTWhenRewardReadyReactiveSystem(Contexts& contexts)
        : Rule(contexts,
               Added(GameMatcher::AnyOf(GameMatcher::ClickOnTNTReward(), GameMatcher::ClickOnElitraReward()))) {}

private:
    void React(GameEntity& group) override {
        // Readiness tells the two uses of the button apart. A click without it takes the
        // advertisement offer, and the offer timer's Review ends that one.
        if (group.isClickOnTNTReward() && group.isRewardTNTReady()) Hide(kLauncher);
        if (group.isClickOnElitraReward() && group.isRewardElitraReady()) Hide(kFlight);
    }
};

// --- For an advertisement ---

class TryShowRewardReactiveEntity final : public Rule<> {
public:
    explicit TryShowRewardReactiveEntity(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::AllOf(GameMatcher::TNTAndElitraRewardGroup(),
                                                  GameMatcher::GlobalRewardTimerReady()))) {}

private:
    // GlobalRewardTimerReady is not lowered here; it stays up until the round ends or the last
    // enemy falls.
    void React(GameEntity& group) override { group.requestTryShowTNTAndElitraReward(true); }
};

class ShowTntUIElementReactiveSystem final : public ShowRule {
public:
    explicit ShowTntUIElementReactiveSystem(Contexts& contexts)
        : ShowRule(contexts, GameMatcher::TryShowTNTAndElitraReward(), kLauncher,
                   &RewardConfig::TNTandElitraOfferTime) {}

private:
    bool MustWait(const GameEntity& group) const override { return HasTimer(group) || group.isShowElitraRewardOffer(); }
    // A charged mechanic needs no advertisement. With the launcher charged, it is used up unseen
    // and the same request goes on to the flight.
    bool IsPointless(const GameEntity& group) const override {
        return !CanLaunch(group) || group.isRewardTNTReady() || group.isLaunchAnimationPlaying();
    }
};

class ShowElitraUIElementReactiveSystem final : public ShowRule {
public:
    explicit ShowElitraUIElementReactiveSystem(Contexts& contexts)
        : ShowRule(contexts, GameMatcher::TryShowTNTAndElitraReward(), kFlight, &RewardConfig::TNTandElitraOfferTime) {}

private:
    bool MustWait(const GameEntity& group) const override { return HasTimer(group) || group.isShowTNTRewardOffer(); }
    bool IsPointless(const GameEntity& group) const override {
        return !CanFly(group) || group.isRewardElitraReady() || group.isRewardWardenActive() ||
               group.isElitraAnimationPlaying();
    }
};

class OfferTimerTNTAndElitraRewardReactiveSystem final : public OfferTimerRule {
public:
    explicit OfferTimerTNTAndElitraRewardReactiveSystem(Contexts& contexts)
        : OfferTimerRule(contexts, GameMatcher::TNTAndElitraRewardGroup(), {&kLauncher, &kFlight},
                         &RewardConfig::TNTandElitraRechrgeTime) {}

private:
    void Review(GameEntity& group, const Offer& offer, bool hasExpired) override {
        // With two offers, whatever is not kLauncher is the flight. The test compares addresses,
        // so the list must point to the named constants and not to copies.
        const bool isCharged = &offer == &kLauncher ? group.isRewardTNTReady() : group.isRewardElitraReady();
        if (isCharged) return End(group, offer);  // the button stays, now free

        const bool isTaken = offer.clicked.IsOn(group);
        if (!isTaken && !hasExpired) return;
        End(group, offer);
        // An offer that is taken loses its button in either case; one that merely runs out loses
        // it only while play is on.
        if (isTaken || IsPlaying(game())) Hide(offer);
    }
};

class RestartGlobalTimerTNTAndElitraRewardReactiveSystem final : public Rule<> {
public:
    explicit RestartGlobalTimerTNTAndElitraRewardReactiveSystem(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::AllOf(GameMatcher::UsedRewardElitra(), GameMatcher::UsedRewardTNT()))) {}

private:
    void React(GameEntity& group) override {
        group.ReplaceGlobalRewardTimer(config().TNTandElitraGlobalTime);
        group.isGlobalRewardTimerReady(false);
        // While these are set, both show rules refuse a request; clearing them opens the next
        // round.
        group.isUsedRewardElitra(false);
        group.isUsedRewardTNT(false);
    }
};

class TNTAndElitraRewardSystems final : public Systems {
public:
    // The launcher's show rule is added ahead of the flight's, which gives it the first try at a
    // shared request.
    explicit TNTAndElitraRewardSystems(Contexts& contexts) {
        Add<TNTAndElitraRewardInitialize>(contexts);
        Add<TNTReadyReactiveSystem>(contexts);
        Add<ElitraReadyReactiveSystem>(contexts);
        Add<HideTntUIElementReactiveSystem>(contexts);
        Add<HideElitraUIElementReactiveSystem>(contexts);
        Add<TryShowRewardReactiveEntity>(contexts);
        Add<ShowTntUIElementReactiveSystem>(contexts);
        Add<ShowElitraUIElementReactiveSystem>(contexts);
        Add<ClickOnTNTWhenRewardReadyReactiveSystem>(contexts);
        Add<RestartGlobalTimerTNTAndElitraRewardReactiveSystem>(contexts);
        Add<GlobalTimerTNTAndElitraRewardReactiveSystem>(contexts);
        Add<OfferTimerTNTAndElitraRewardReactiveSystem>(contexts);
        Add<RechargeTimerTNTAndElitraRewardReactiveSystem>(contexts);
    }
};

}  // namespace Offers
