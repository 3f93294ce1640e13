/*
 * Drives each format through its states, with AdvState as the link between the systems. Empty,
 * FailedDisplay and ReloadOnFaild order a load, which sets Loading and calls the service, whose
 * callbacks then report Ready or Failed. Failed sets a retry time that later turns into
 * ReloadOnFaild, and Close turns into Empty, so both a failure and a finished show lead to a new
 * load. Requests to show or hide come on entities of their own and go to the service through
 * AdvRequestSystem.
 */
#pragma once

// The round of each format: load, wait out failures, show, and load again.

#include <algorithm>

#include "game/ads/service/advertisements_systems.h"
#include "game/ads/service/i_adv_service.h"

namespace Core::Advertisement {

// Puts the answer to a show on a new entity with exactly one verdict: false gives
// AdvRewardRejected without AdvRewardOk. The entity stays until somebody marks it with
// AdvRewardReceived.
inline void CreateRewardResult(AdvContext& adv, bool isEarned) {
    AdvEntity& result = adv.CreateEntity();
    result.isAdvReward(true);
    result.isAdvRewardOk(isEarned);
    result.isAdvRewardRejected(!isEarned);
}

// --- Loads ---

class AdvLoadFormat : public ReactiveSystem<AdvEntity> {
protected:
    // The three formats differ only in their mark and in the service method to call, so the method
    // comes as a member pointer. Mark and load request must be on the same entity to match.
    AdvLoadFormat(AdvContext& adv, const Matcher<AdvEntity>& format, void (IAdvService::*load)())
        : ReactiveSystem(adv, Added(AdvMatcher::AllOf(format, AdvMatcher::AdvLoad()))), _adv(adv), _load(load) {}

private:
    // A failed show can order a load beside one that is under way or being waited for. The service ignores a load when
    // it has an advertisement, and the format would be `Loading` for ever: hence this filter and the dropped retry.
    bool Filter(const AdvEntity& format) const final { return format.advState().value != AdvState::Ready; }

    void React(AdvEntity& format) final {
        if (format.hasAdvRetryAttemptTime()) format.RemoveAdvRetryAttemptTime();
        // Set before the service is called, so that whatever the call leads to is written after
        // Loading and not overwritten by it.
        format.ReplaceAdvState(AdvState::Loading);
        (*_adv.advService().value.*_load)();
    }

    AdvContext& _adv;
    void (IAdvService::*_load)();
};

class AdvLoadBanner final : public AdvLoadFormat {
public:
    explicit AdvLoadBanner(AdvContext& adv) : AdvLoadFormat(adv, AdvMatcher::AdvBanner(), &IAdvService::LoadBanner) {}
};

class AdvLoadInterstitial final : public AdvLoadFormat {
public:
    explicit AdvLoadInterstitial(AdvContext& adv)
        : AdvLoadFormat(adv, AdvMatcher::AdvInterstitial(), &IAdvService::LoadInterstitial) {}
};

class AdvLoadRewarded final : public AdvLoadFormat {
public:
    explicit AdvLoadRewarded(AdvContext& adv)
        : AdvLoadFormat(adv, AdvMatcher::AdvRewarded(), &IAdvService::LoadRewardedAd) {}
};

// --- Requests; their entities are gone by the time they are served ---

class AdvRequestSystem : public BatchReactiveSystem<AdvEntity> {
protected:
    AdvRequestSystem(AdvContext& adv, const Matcher<AdvEntity>& request)
        : BatchReactiveSystem(adv, Added(request)), _adv(adv) {}

    virtual void Serve(AdvContext& adv, IAdvService& service) = 0;

private:
    // Calls Serve once for the whole batch: three requests collected together lead to one show,
    // not three.
    void ReactToAll(EntityBatch<AdvEntity> /*requests*/) final { Serve(_adv, *_adv.advService().value); }

    AdvContext& _adv;
};

class AdvShowBanner final : public AdvRequestSystem {
public:
    explicit AdvShowBanner(AdvContext& adv) : AdvRequestSystem(adv, AdvMatcher::AdvShowBanner()) {}

private:
    void Serve(AdvContext& adv, IAdvService& service) override {
        // The banner's entity exists only once the service has started and the format was created.
        // A request that comes earlier is dropped, not kept.
        if (!adv.isAdvBanner()) return;
        // The banner is given no callback for being displayed, so Live has to be recorded here.
        adv.advBannerEntity()->ReplaceAdvState(AdvState::Live);
        service.BannerShow(true);
    }
};

class AdvHideBanner final : public AdvRequestSystem {
public:
    explicit AdvHideBanner(AdvContext& adv) : AdvRequestSystem(adv, AdvMatcher::AdvHideBanner()) {}

private:
    void Serve(AdvContext& adv, IAdvService& service) override {
        if (!adv.isAdvBanner()) return;
        // Ready and not Empty, because Empty would order a new load for a banner that was merely
        // hidden.
        adv.advBannerEntity()->ReplaceAdvState(AdvState::Ready);
        service.BannerShow(false);
    }
};

class AdvShowInterstitial final : public AdvRequestSystem {
public:
    explicit AdvShowInterstitial(AdvContext& adv) : AdvRequestSystem(adv, AdvMatcher::AdvShowInterstitial()) {}

private:
    void Serve(AdvContext& adv, IAdvService& service) override {
        // The state is left alone, because the service does nothing when no interstitial is loaded
        // and the format would then be stuck in Live. The displayed callback sets Live instead.
        if (adv.isAdvInterstitial()) service.ShowInterstitial();
    }
};

/// Every request leads to a result, so that nobody waits for ever.
class AdvShowRewarded final : public AdvRequestSystem {
public:
    explicit AdvShowRewarded(AdvContext& adv) : AdvRequestSystem(adv, AdvMatcher::AdvShowRewarded()) {}

private:
    void Serve(AdvContext& adv, IAdvService& service) override {
        // Without the format there is no callback that could bring a result, so the rejection is
        // made on the spot.
        if (!adv.isAdvRewarded()) return CreateRewardResult(adv, false);
        // Can be set ahead of the service's answer, since every show ends in "hidden" or "display
        // failed" and both move the state on.
        adv.advRewardedEntity()->ReplaceAdvState(AdvState::Live);
        service.ShowRewardedAd();
    }
};

// --- States ---

/// Acts on a format whose latest state is one of `kStates`.
template <AdvState... kStates>
class AdvStateSystem : public ReactiveSystem<AdvEntity> {
protected:
    explicit AdvStateSystem(AdvContext& adv) : ReactiveSystem(adv, Added(AdvMatcher::AdvState())) {}

private:
    // Looks at the state when the system runs, not when it was set, so a state that has been
    // replaced in the meantime is not acted on. The fold compares it with each of kStates in turn.
    bool Filter(const AdvEntity& format) const final { return ((format.advState().value == kStates) || ...); }
};

class AdvLoad final : public AdvStateSystem<AdvState::Empty, AdvState::FailedDisplay, AdvState::ReloadOnFaild> {
public:
    explicit AdvLoad(AdvContext& adv) : AdvStateSystem(adv) {}

private:
    // The request goes onto the format's own entity, where the matcher of AdvLoadFormat finds it
    // beside the format's mark.
    void React(AdvEntity& format) override { format.requestAdvLoad(true); }
};

class AdvReady final : public AdvStateSystem<AdvState::Ready> {
public:
    explicit AdvReady(AdvContext& adv) : AdvStateSystem(adv) {}

private:
    // A successful load ends the row of failures, so the next failure waits 2 seconds again.
    void React(AdvEntity& format) override { format.ReplaceAdvRetryAttemptIndex(0); }
};

class AdvLoadFailed final : public AdvStateSystem<AdvState::Failed> {
public:
    explicit AdvLoadFailed(AdvContext& adv) : AdvStateSystem(adv) {}

private:
    // Takes the delay at the current index and then moves the index on, stopping at the last
    // entry. Failures in a row wait 2, 4, 8, 16 and 32 seconds; at index 4 the new index is min(5,
    // 4) = 4, so 32 repeats and at() stays in range.
    void React(AdvEntity& format) override {
        constexpr auto& kDelays = AdvertisementsSystems::DelayRetryAttempt;
        const int attempt = format.advRetryAttemptIndex().value;
        format.ReplaceAdvRetryAttemptTime(Time::Unscaled() + kDelays.at(attempt));
        format.ReplaceAdvRetryAttemptIndex(std::min(attempt + 1, static_cast<int>(kDelays.size()) - 1));
    }
};

class AdvReloadFailedDelayCounter final : public ExecuteSystem {
public:
    explicit AdvReloadFailedDelayCounter(AdvContext& adv) : _waiting(adv.GetGroup(AdvMatcher::AdvRetryAttemptTime())) {}

    void Execute() override {
        for (AdvEntity& format : _waiting) {
            // The component holds the moment of the retry, not the time left. A failure at 100
            // with a delay of 4 is due at 104, and a clock of exactly 104 already lets it through.
            if (format.advRetryAttemptTime().value > Time::Unscaled()) continue;
            // Takes the format out of the waiting group; otherwise it would be due again on every
            // later run.
            format.RemoveAdvRetryAttemptTime();
            format.ReplaceAdvState(AdvState::ReloadOnFaild);
        }
    }

private:
    AdvGroup& _waiting;
};

/// Destroys the results that were handled, and none that has come since.
class AdvRewardReceived final : public ReactiveSystem<AdvEntity> {
public:
    explicit AdvRewardReceived(AdvContext& adv) : ReactiveSystem(adv, Added(AdvMatcher::AdvRewardReceived())) {}

private:
    void React(AdvEntity& result) override { result.Destroy(); }
};

class AdcCloseHandler final : public AdvStateSystem<AdvState::Close> {
public:
    explicit AdcCloseHandler(AdvContext& adv) : AdvStateSystem(adv) {}

private:
    // Empty sets off AdvLoad in turn, so closing one advertisement is what fetches the next.
    void React(AdvEntity& format) override { format.ReplaceAdvState(AdvState::Empty); }
};

}  // namespace Core::Advertisement
