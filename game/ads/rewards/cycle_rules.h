#pragma once

// The steps that the groups' cycles share. A round is: the global timer, then each offer in turn, shown or skipped,
// with a recharge between two; when all are used the global timer starts again.
//
// A timer counts by replacing itself, which brings it back to its system in the next frame.

#include <algorithm>
#include <vector>

#include "game/ads/rewards/offers.h"

namespace Offers {

using GroupKind = Matcher<GameEntity> (*)();
using Request = void (GameEntity::*)(bool);

/// Creates a group's entity while the systems are being built, since others look for it from their first frame.
template <void (GameContext::*kCreate)(bool)>
class GroupInitialize final : public InitializeSystem {
public:
    explicit GroupInitialize(Contexts& contexts) { (contexts.game.*kCreate)(true); }
    void Initialize() override {}
};

template <GroupKind kGroup>
class GlobalTimerRule final : public Rule<> {
public:
    explicit GlobalTimerRule(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::AllOf(kGroup(), GameMatcher::GlobalRewardTimer()))) {}

private:
    bool Filter(const GameEntity& group) const override { return group.hasGlobalRewardTimer(); }

    void React(GameEntity& group) override {
        const float left = group.globalRewardTimer().vlaue - Time::DeltaTime();
        group.ReplaceGlobalRewardTimer(left);
        if (left > 0) return;
        // Raised afresh: a timer restarted in the middle of a round finds it still set, and nothing would follow.
        group.isGlobalRewardTimerReady(false);
        group.isGlobalRewardTimerReady(true);
        group.RemoveGlobalRewardTimer();
    }
};

template <GroupKind kGroup, Request kTryShow>
class RechargeTimerRule final : public Rule<> {
public:
    explicit RechargeTimerRule(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::AllOf(kGroup(), GameMatcher::RechargeRewardTimer()))) {}

private:
    bool Filter(const GameEntity& group) const override { return group.hasRechargeRewardTimer(); }

    void React(GameEntity& group) override {
        const float left = group.rechargeRewardTimer().vlaue - Time::DeltaTime();
        group.ReplaceRechargeRewardTimer(left);
        if (left > 0) return;
        (group.*kTryShow)(true);
        group.RemoveRechargeRewardTimer();
    }
};

/// Gives one offer its turn when the group is asked to show something: it is shown, or used up unseen.
///
/// One request reaches all of a group's offers in the same pass. A skip must not repeat it: the repetition would
/// arrive after the round's end, and bring the first offer straight back.
class ShowRule : public Rule<> {
protected:
    ShowRule(Contexts& contexts, const Matcher<GameEntity>& request, const Offer& offer, float RewardConfig::*offerTime)
        : Rule(contexts, Added(request)), _offer(offer), _offerTime(config().*offerTime) {}

    /// Whether something else of the group comes first.
    virtual bool MustWait(const GameEntity& group) const = 0;
    virtual bool IsPointless(const GameEntity& group) const = 0;

private:
    bool Filter(const GameEntity& group) const final { return !_offer.used.IsOn(group) && !MustWait(group); }

    void React(GameEntity& group) final {
        if (group.isRewardNoEnemy() || IsPointless(group)) return _offer.used.Set(group, true);
        _offer.shown.Set(group, true);
        group.ReplaceOfferRewardTimer(_offerTime);
        UiEntity& element = ElementOf(_offer);
        element.ReplaceUIShowRewardElement(true);
        element.ReplaceOfferRewardTimer(_offerTime);
    }

    const Offer& _offer;
    float _offerTime;
};

/// Counts the time of the offer that is up, on the group and on its button.
class OfferTimerRule : public Rule<> {
protected:
    /// A group of one offer has no `rechargeTime`.
    OfferTimerRule(Contexts& contexts, const Matcher<GameEntity>& group, std::vector<const Offer*> offers,
                   float RewardConfig::*rechargeTime = nullptr)
        : Rule(contexts, Added(GameMatcher::AllOf(group, GameMatcher::OfferRewardTimer()))),
          _offers(std::move(offers)),
          _rechargeTime(rechargeTime) {}

    /// Called in every frame of an offer, to end it when there is a reason.
    virtual void Review(GameEntity& group, const Offer& offer, bool hasExpired) = 0;

    /// Uses the offer up and leaves its button where it is.
    void End(GameEntity& group, const Offer& offer) const {
        group.RemoveOfferRewardTimer();
        ElementOf(offer).RemoveOfferRewardTimer();
        offer.shown.Set(group, false);
        offer.used.Set(group, true);
        const bool isRoundOver =
            std::all_of(_offers.begin(), _offers.end(), [&](const Offer* each) { return each->used.IsOn(group); });
        if (!isRoundOver) group.ReplaceRechargeRewardTimer(config().*_rechargeTime);
    }

private:
    bool Filter(const GameEntity& group) const final { return group.hasOfferRewardTimer(); }

    void React(GameEntity& group) final {
        const auto offer =
            std::find_if(_offers.begin(), _offers.end(), [&](const Offer* each) { return each->shown.IsOn(group); });
        if (offer == _offers.end()) return group.RemoveOfferRewardTimer();

        const float left = group.offerRewardTimer().vlaue - Time::DeltaTime();
        group.ReplaceOfferRewardTimer(left);
        ElementOf(**offer).ReplaceOfferRewardTimer(left);
        Review(group, **offer, left <= 0);
    }

    std::vector<const Offer*> _offers;
    float RewardConfig::*_rechargeTime;
};

}  // namespace Offers
