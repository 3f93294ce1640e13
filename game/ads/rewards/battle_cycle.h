/*
 * Runs the battle group's cycle through flags and timers on one group entity. An expired global
 * timer and combat mode together lead to a request, which the dragon takes, or is used up unseen
 * and leaves to the aura. The offer timer ends what is up when it is taken, runs out or the battle
 * stops; while one offer is still unused, a recharge then repeats the request. Once both are used,
 * their flags are cleared and the global timer starts over.
 */
#pragma once

// The offers of the dragon and then the aura, which are made only during a battle.

#include "game/ads/rewards/cycle_rules.h"

namespace Offers {

using BattleRewardInitialize = GroupInitialize<&GameContext::isBattleRewardGroup>;
using GlobalTimerBattleRewardReactiveSystem = GlobalTimerRule<&GameMatcher::BattleRewardGroup>;
using RechargeTimerBattleRewardReactiveSystem =
    RechargeTimerRule<&GameMatcher::BattleRewardGroup, &GameEntity::requestTryShowBattleReward>;

/// A round that falls due in peace waits for the next battle.
class TryShowBattleRewardReactiveSystem final : public Rule<> {
public:
    // The rule matches when the last of the three arrives: at once if the timer runs out in
    // battle, or at the battle's start if it ran out before.
    explicit TryShowBattleRewardReactiveSystem(Contexts& contexts)
        : Rule(contexts,
               Added(GameMatcher::AllOf(GameMatcher::BattleRewardGroup(), GameMatcher::GlobalRewardTimerReady(),
                                        GameMatcher::RewardCombatMode()))) {}

private:
    void React(GameEntity& group) override {
        // Lowered so that one expiry makes one request; left up, it would match again at the next
        // start of combat.
        group.isGlobalRewardTimerReady(false);
        group.requestTryShowBattleReward(true);
    }
};

class ShowDragonUIElementReactiveSystem final : public ShowRule {
public:
    explicit ShowDragonUIElementReactiveSystem(Contexts& contexts)
        : ShowRule(contexts, GameMatcher::TryShowBattleReward(), kDragon, &RewardConfig::BattleOfferTime) {}

private:
    bool MustWait(const GameEntity& group) const override { return group.isShowRewardAuraOffer(); }
    bool IsPointless(const GameEntity& group) const override {
        return !group.isDragonRewardLevelReached() || group.isDragonAnimationPlaying();
    }
};

class ShowAuraUIelementReactiveSystem final : public ShowRule {
public:
    explicit ShowAuraUIelementReactiveSystem(Contexts& contexts)
        : ShowRule(contexts, GameMatcher::TryShowBattleReward(), kAura, &RewardConfig::BattleOfferTime) {}

private:
    // Both show rules see the same request. If the dragon has just been shown, its flag is up and
    // the aura stays back; if it was skipped, the flag is down and the aura goes ahead at once.
    bool MustWait(const GameEntity& group) const override { return group.isShowRewardDragonOffer(); }
    bool IsPointless(const GameEntity& group) const override {
        return !group.isAuraRewardLevelReached() || group.isAuraAnimationPlaying();
    }
};

class RestartGlobalTimerBattleRewardReactiveSystem final : public Rule<> {
public:
    explicit RestartGlobalTimerBattleRewardReactiveSystem(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::AllOf(GameMatcher::UsedRewardDragon(), GameMatcher::UsedRewardAura()))) {}

private:
    void React(GameEntity& group) override {
        group.ReplaceGlobalRewardTimer(config().BattleGlobalTime);
        group.isGlobalRewardTimerReady(false);
        group.isUsedRewardDragon(false);
        group.isUsedRewardAura(false);
    }
};

class OfferTimerBattleRewardReactiveSystem final : public OfferTimerRule {
public:
    explicit OfferTimerBattleRewardReactiveSystem(Contexts& contexts)
        : OfferTimerRule(contexts, GameMatcher::BattleRewardGroup(), {&kDragon, &kAura},
                         &RewardConfig::BattleRechrgeTime) {}

private:
    void Review(GameEntity& group, const Offer& offer, bool hasExpired) override {
        if (!group.isRewardCombatMode()) {
            // Both are marked used before End looks, so it finds the round over and starts no
            // recharge. If the dragon is up and the aura still unused, the aura loses its turn and
            // the global timer restarts.
            group.isUsedRewardDragon(true);
            group.isUsedRewardAura(true);
        } else if (&offer == &kAura && group.isClickOnAuraReward()) {
            return End(group, offer);  // the button stays, to show the buff's time
        } else if (!offer.clicked.IsOn(group) && !hasExpired) {
            return;
        }
        End(group, offer);
        Hide(offer);
    }
};

class BattleRewardGroupSystems final : public Systems {
public:
    explicit BattleRewardGroupSystems(Contexts& contexts) {
        Add<BattleRewardInitialize>(contexts);
        Add<TryShowBattleRewardReactiveSystem>(contexts);
        Add<ShowDragonUIElementReactiveSystem>(contexts);
        Add<ShowAuraUIelementReactiveSystem>(contexts);
        Add<RestartGlobalTimerBattleRewardReactiveSystem>(contexts);
        Add<GlobalTimerBattleRewardReactiveSystem>(contexts);
        Add<OfferTimerBattleRewardReactiveSystem>(contexts);
        Add<RechargeTimerBattleRewardReactiveSystem>(contexts);
    }
};

}  // namespace Offers
