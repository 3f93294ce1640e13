/*
 * Runs two offer cycles as chains of reactive rules that hand a group on by flags and timers. The
 * ready flag of the global timer becomes a request to show, and a show rule answers the request.
 * The sword's offer is also watched by an offer timer rule, and its next wait starts once the
 * reward has been used. The magnet has no such rule: its show rule either puts the button up or
 * starts the global timer again.
 */
#pragma once

// The two groups of one offer each: the sword, and the magnet.

#include "game/ads/rewards/cycle_rules.h"

namespace Offers {

// --- The sword ---

using UniversalRewardInitialize = GroupInitialize<&GameContext::isUniversalRewardGroup>;
using GlobalTimerUniversalRewardReactiveSystem = GlobalTimerRule<&GameMatcher::UniversalRewardGroup>;

// The matcher asks for the group's own mark beside the ready flag, so a ready timer of another
// group does not set off this one.
class TryShowUniversalRewardReactiveSystem final : public Rule<> {
public:
    explicit TryShowUniversalRewardReactiveSystem(Contexts& contexts)
        : Rule(contexts,
               Added(GameMatcher::AllOf(GameMatcher::UniversalRewardGroup(), GameMatcher::GlobalRewardTimerReady()))) {}

private:
    void React(GameEntity& group) override {
        // The rule fires when the flag is added. Left up, it could not be added again, and the
        // next round would not start.
        group.isGlobalRewardTimerReady(false);
        group.requestTryShowUniversalReward(true);
    }
};

// Gives ShowRule the sword's request, offer and offer time, and answers its two questions: whether
// to wait, and whether an offer would be of no use.
class ShowMeleWeaponUIElementReactiveSystem final : public ShowRule {
public:
    explicit ShowMeleWeaponUIElementReactiveSystem(Contexts& contexts)
        : ShowRule(contexts, GameMatcher::TryShowUniversalReward(), kSword, &RewardConfig::UniversalOfferTime) {}

private:
    // Either timer is enough to hold the offer back, so a new one does not overlap an offer or a
    // pause that still runs on the group.
    bool MustWait(const GameEntity& group) const override {
        return group.hasOfferRewardTimer() || group.hasRechargeRewardTimer();
    }
    // One reason is enough: the level is too low, the sword's animation is playing, or the hero is
    // a warden.
    bool IsPointless(const GameEntity& group) const override {
        return !group.isSwordRewardLevelReached() || group.isSwordAnimationPlaying() || IsHeroWarden();
    }
};

// Counts the next wait from the moment the sword is flagged as used, not from the click. With a
// UniversalGlobalTime of 60, the timer is set to 60 seconds at that point, whatever time has
// passed since the offer.
class RestartGlobalTimerUniversalRewardReactiveSystem final : public Rule<> {
public:
    explicit RestartGlobalTimerUniversalRewardReactiveSystem(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::UsedRewardMeleWeapon())) {}

private:
    void React(GameEntity& group) override {
        group.ReplaceGlobalRewardTimer(config().UniversalGlobalTime);
        // Taken down so that the next use is an addition again and sets off this rule.
        group.isUsedRewardMeleWeapon(false);
    }
};

class OfferTimerUniversalRewardReactiveSystem final : public OfferTimerRule {
public:
    explicit OfferTimerUniversalRewardReactiveSystem(Contexts& contexts)
        : OfferTimerRule(contexts, GameMatcher::UniversalRewardGroup(), {&kSword}) {}

private:
    // Has three outcomes: a clicked offer ends with its button left in place, a running one is
    // left alone, and one that expired or met a warden ends and is hidden. The click is tested
    // first, so a click seen together with the expiry still counts as a click.
    void Review(GameEntity& group, const Offer& offer, bool hasExpired) override {
        if (offer.clicked.IsOn(group)) return End(group, offer);  // the button stays, to show the buff's time
        // A hero who is a warden cuts the offer short even with time left on it.
        if (!hasExpired && !IsHeroWarden()) return;
        End(group, offer);
        Hide(offer);
    }
};

class UniversalRewardGroupSystems final : public Systems {
public:
    explicit UniversalRewardGroupSystems(Contexts& contexts) {
        Add<UniversalRewardInitialize>(contexts);
        Add<TryShowUniversalRewardReactiveSystem>(contexts);
        Add<ShowMeleWeaponUIElementReactiveSystem>(contexts);
        Add<RestartGlobalTimerUniversalRewardReactiveSystem>(contexts);
        Add<GlobalTimerUniversalRewardReactiveSystem>(contexts);
        Add<OfferTimerUniversalRewardReactiveSystem>(contexts);
    }
};

// --- The magnet, whose offer stays until the flag is captured ---

using NoMoveRewardInitialize = GroupInitialize<&GameContext::isNoMoveRewardGroup>;
using GlobalTimerNoMoveRewardReactiveSystem = GlobalTimerRule<&GameMatcher::NoMoveRewardGroup>;

class TryShowNoMoveRewardReactiveSystem final : public Rule<> {
public:
    explicit TryShowNoMoveRewardReactiveSystem(Contexts& contexts)
        : Rule(contexts,
               Added(GameMatcher::AllOf(GameMatcher::NoMoveRewardGroup(), GameMatcher::GlobalRewardTimerReady()))) {}

private:
    // Leaves the ready flag up, unlike the sword's rule. ShowMagnetUIElementReactiveSystem takes
    // it down together with the request.
    void React(GameEntity& group) override { group.requestTryShowNoMoveReward(true); }
};

class ShowMagnetUIElementReactiveSystem final : public Rule<> {
public:
    explicit ShowMagnetUIElementReactiveSystem(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::TryShowNoMoveReward())) {}

private:
    void React(GameEntity& group) override {
        // Both flags go down before the level is tested, so either way out leaves the group able
        // to start another round.
        group.requestTryShowNoMoveReward(false);
        group.isGlobalRewardTimerReady(false);
        // Below the level, the group waits a whole global time and asks again. With a
        // NoMoveGlobalTime of 30, the level is looked at anew after 30 more seconds.
        if (!group.isMagnetRewardLevelReached()) return group.ReplaceGlobalRewardTimer(config().NoMoveGlobalTime);
        // No timer is started on this path, so showing the button does not by itself lead to
        // another round.
        Element(ui(), UiMatcher::UIMaghetBuff()).ReplaceUIShowRewardElement(true);
    }
};

class NoMoveRewardGroupSystems final : public Systems {
public:
    explicit NoMoveRewardGroupSystems(Contexts& contexts) {
        Add<NoMoveRewardInitialize>(contexts);
        Add<TryShowNoMoveRewardReactiveSystem>(contexts);
        Add<ShowMagnetUIElementReactiveSystem>(contexts);
        Add<GlobalTimerNoMoveRewardReactiveSystem>(contexts);
    }
};

}  // namespace Offers
