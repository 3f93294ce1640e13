/*
 * Fulfils the advertising interface without asking any network for anything. `Initialize` chooses
 * a set of ids and keeps them as text for `Description`. The other methods come in two styles:
 * those that take `AdCallbacks`, or nothing, have empty bodies, while the short forms call
 * `complete` before they return.
 */
#pragma once

#include "game/ads/adapters/advertisement_configs.h"
#include "game/ads/service/i_adv_service.h"
#include "game/core/configs/adapters_configs_catalog.h"
#include "game/core/prelude.h"

namespace Adapters::GoogleAdMob {

/// A spare adapter that nothing constructs. It shows nothing, and its short forms succeed at once.
class GoogleAdMobService final : public Core::Advertisement::IAdvService {
public:
    using Action = Core::Advertisement::Action;
    using AdCallbacks = Core::Advertisement::AdCallbacks;

    void Initialize(Action complete, Action /*failed*/) override {
        const GoogleAdMobConfig* config = FindConfig();
        if (!config) return;
        // One empty id is enough to give up the whole set. With a banner and a rewarded id but no
        // interstitial one, all three become the test names, so real and test ids are never mixed.
        const bool isTest = config->useTestIdentifiersInstead || !config->androidIdentifiersSet.IsFilled();
        const IdentifiersSet ids = isTest ? IdentifiersSet{"test-banner", "test-interstitial", "test-rewarded"}
                                          : config->androidIdentifiersSet;
        _description = fmt::format(
            "GoogleAdMobService() Configure with data:\nBanner=[{}]\nInterstitial=[{}]\nRewarded=[{}]\nisTest={} [{}]",
            ids.banner, ids.interstitial, ids.rewarded, isTest, config->_testDeviceIdentifiersAndroid);
        CallIfGiven(complete);
    }

    /// The ids that `Initialize` chose.
    const std::string& Description() const { return _description; }

    // The callbacks are dropped here, so code that waits for a notice such as a finished load
    // hears nothing from this adapter.
    void CreateBannerAd(AdCallbacks /*callbacks*/) override {}
    void LoadBanner() override {}
    void BannerShow(bool /*isShow*/) override {}
    void SetBannerPositionToTop() override {}
    void SetBannerPositionToBottom() override {}
    // Both arguments keep the values the caller gave them, so they need to be set before the call.
    void GetBannerSize(float& /*w*/, float& /*h*/) override {}
    void CreateInterstitialAd(AdCallbacks /*callbacks*/) override {}
    void LoadInterstitial() override {}
    void ShowInterstitial() override {}
    void CreateRewardedAd(AdCallbacks /*callbacks*/) override {}
    void LoadRewardedAd() override {}
    void ShowRewardedAd() override {}
    void ShowMediationDebuger() override {}

    // `complete` runs inside the call, so whatever it relies on must be in place beforehand.
    void CreateBannerAdOnTop(const Action& complete, const Action& /*failed*/) override { CallIfGiven(complete); }
    void CreateBannerAdOnBottom(const Action& complete, const Action& /*failed*/) override { CallIfGiven(complete); }
    void CreateInterstitialAd(const Action& complete, const Action& /*failed*/) override { CallIfGiven(complete); }
    void ShowInterstitial(const Action& complete) override { CallIfGiven(complete); }
    void CreateRewardedAd(const Action& complete, const Action& /*failed*/) override { CallIfGiven(complete); }
    // The `true` reports the reward as earned.
    void ShowRewardedAd(const Core::Advertisement::RewardAction& complete) override { CallIfGiven(complete, true); }

private:
    // A missing catalog gives null, so `Initialize` needs a single test before it reads the
    // settings.
    static const GoogleAdMobConfig* FindConfig() {
        const auto* catalog = ConfigsCatalogsManager::GetCatalog<AdaptersConfigsCatalog>();
        return catalog ? catalog->GetConfig<GoogleAdMobConfig>() : nullptr;
    }

    std::string _description;
};

}  // namespace Adapters::GoogleAdMob
