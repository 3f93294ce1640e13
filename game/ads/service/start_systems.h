/*
 * Starts the service, and when it reports success, waits a little and creates the formats that
 * have an id in the config. Creating a format marks its entity, puts it in the Empty state and
 * hands the service callbacks that write events back as states. For the two full-screen formats
 * the callbacks also set flags on an analytic report. From Empty onwards the systems for loads and
 * states take over.
 */
#pragma once

// Starts the service, and then creates the formats and ties its callbacks to them.

#include <memory>

#include "engine/app/scheduler.h"
#include "game/ads/ad_reports.h"
#include "game/ads/adapters/app_lovin_max_service.h"
#include "game/ads/service/format_systems.h"
#include "game/ads/service/observer_systems.h"

namespace Core::Advertisement {

using Adapters::AppLovinMax::AppLovinMaxConfig;

class AdvInitialize final : public InitializeSystem {
public:
    explicit AdvInitialize(AdvContext& adv) : _adv(adv) {
        // Done in the constructor and not in Initialize, so the service component is there before
        // any system is initialised or run.
        adv.SetAdvService(std::make_shared<Adapters::AppLovinMax::AppLovinMaxService>());
    }

    void Initialize() override {
        // Success only raises a flag on the service's entity, and AdvInitializationComplete reacts
        // to it. After a failure no format is created, so requests for a banner or an interstitial
        // are dropped and those for a rewarded advertisement are answered with a rejection.
        _adv.advService().value->Initialize([&adv = _adv] { adv.advServiceEntity()->isAdvServiceInitialized(true); },
                                            [] { Dbg::Log("AdvInitialize failed"); });
    }

private:
    AdvContext& _adv;
};

/// The formats and the entities for reports last as long as the service, so its callbacks keep plain references.
class AdvInitializationComplete final : public ReactiveSystem<AdvEntity> {
public:
    AdvInitializationComplete(AdvContext& adv, const AppLovinMaxConfig& config)
        : ReactiveSystem(adv, Added(AdvMatcher::AdvServiceInitialized())), _adv(adv), _config(config) {}

private:
    bool Filter(const AdvEntity& entity) const override { return entity.hasAdvService(); }
    void React(AdvEntity& /*service*/) override { WaitForIt(); }

    void WaitForIt() {
        // The delay is in milliseconds and the scheduler takes seconds: 5000 / 1000.0 = 5.0, where
        // the floating divisor keeps any fraction. The callback holds the context and the config
        // by reference and not this system, so those two must outlive the wait.
        Service<Scheduler>().After(AdvertisementsSystems::DelayFirstLoadAds / 1000.0, [&adv = _adv, &config = _config] {
            if (!config.BannerId().empty()) CreateBanner(adv);
            if (!config.InterstitialId().empty()) CreateInterstitial(adv);
            if (!config.RewardedId().empty()) CreateRewarded(adv, config.DebugLogLive());
        });
    }

    static void CreateBanner(AdvContext& adv) {
        // The mark must be set first, because the next line dereferences the entity that carries
        // it.
        adv.isAdvBanner(true);
        // State and retry index must be in place before the service gets its callbacks, which
        // replace the state and lead to systems that read the index.
        AdvEntity& format = StartEmpty(*adv.advBannerEntity());
        adv.advService().value->SetBannerPositionToBottom();
        adv.advService().value->CreateBannerAd({
            .onAdLoadedEvent =
                [&] {
                    format.ReplaceAdvState(AdvState::Ready);
                    // Each finished load asks for the banner to be shown, so it appears without a
                    // request from the game, also after a retry.
                    adv.CreateEntity().requestAdvShowBanner(true);
                },
            .onAdLoadFailedEvent = [&] { format.ReplaceAdvState(AdvState::Failed); },
        });
    }

    static void CreateInterstitial(AdvContext& adv) {
        adv.isAdvInterstitial(true);
        AdvEntity& format = StartEmpty(*adv.advInterstitialEntity());
        adv.advService().value->CreateInterstitialAd(
            FullScreenCallbacks(format, AdReports::OfInterstitial(Contexts::sharedInstance().analytic)));
    }

    static void CreateRewarded(AdvContext& adv, bool logs) {
        adv.isAdvRewarded(true);
        AdvEntity& format = StartEmpty(*adv.advRewardedEntity());
        AdCallbacks callbacks = FullScreenCallbacks(format, AdReports::OfRewarded(Contexts::sharedInstance().analytic));
        // The capture copies the common callback before the assignment replaces it. The wrapper
        // therefore closes the format and files the report first, and then creates the result.
        callbacks.onAdHiddenEvent = [&adv, close = callbacks.onAdHiddenEvent](bool isEarned) {
            close(isEarned);
            CreateRewardResult(adv, isEarned);
        };
        // A show that fails is an end too. Without a rejection here, whoever asked for the reward
        // would go on waiting.
        callbacks.onAdDisplayFailedEvent = [&adv, fail = callbacks.onAdDisplayFailedEvent] {
            fail();
            CreateRewardResult(adv, false);
        };
        // Serves the log alone. The result itself is made from what the hidden callback is told.
        if (logs) callbacks.onAdReceivedRewardEvent = [] { LogAboutReward("true"); };
        adv.advService().value->CreateRewardedAd(std::move(callbacks));
    }

    // Adding Empty sets off AdvLoad, so this also orders the format's first load. The index of 0
    // is what AdvLoadFailed reads at the first failure.
    static AdvEntity& StartEmpty(AdvEntity& format) {
        format.AddAdvState(AdvState::Empty);
        format.AddAdvRetryAttemptIndex(0);
        return format;
    }

    // Builds the callbacks that both full-screen formats share. They outlive this call, which
    // works because capturing a reference parameter by reference binds to the entity itself; a
    // local value captured this way would dangle.
    static AdCallbacks FullScreenCallbacks(AdvEntity& format, AnalyticEntity& report) {
        AdCallbacks callbacks;
        callbacks.onAdLoadedEvent = [&] {
            format.ReplaceAdvState(AdvState::Ready);
            report.isAdvReady(true);
        };
        callbacks.onAdLoadFailedEvent = [&] {
            format.ReplaceAdvState(AdvState::Failed);
            report.isAdvFailed(true);
        };
        callbacks.onAdDisplayedEvent = [&] {
            format.ReplaceAdvState(AdvState::Live);
            report.isAdvLive(true);
        };
        callbacks.onAdHiddenEvent = [&](bool isEarned) {
            // Earned or not, the format closes and so loads again; only the report differs. An
            // interstitial never says true and is therefore reported as AdvClose.
            format.ReplaceAdvState(AdvState::Close);
            if (isEarned) {
                report.isAdvOk(true);
            } else {
                report.isAdvClose(true);
            }
        };
        callbacks.onAdDisplayFailedEvent = [&] {
            format.ReplaceAdvState(AdvState::FailedDisplay);
            report.isAdvFailedDisplay(true);
        };
        // Touches only the report: a click does not end the show, so the format's state stays as
        // it is.
        callbacks.onAdClickedEvent = [&] { report.isAdvClicked(true); };
        return callbacks;
    }

    AdvContext& _adv;
    const AppLovinMaxConfig& _config;
};

}  // namespace Core::Advertisement
