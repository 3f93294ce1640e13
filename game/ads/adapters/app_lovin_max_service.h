#pragma once

#include <string>

#include "engine/services/advertising.h"
#include "game/ads/adapters/advertisement_configs.h"
#include "game/ads/service/i_adv_service.h"

namespace Adapters::AppLovinMax {

/// Puts the game's advertising on the engine's. It keeps a state for each format, so that nothing is loaded twice.
///
/// The engine calls it back for the rest of the run, so it must last as long.
class AppLovinMaxService final : public Core::Advertisement::IAdvService {
public:
    using Action = Core::Advertisement::Action;
    using AdCallbacks = Core::Advertisement::AdCallbacks;
    using IAdvService::CreateInterstitialAd;
    using IAdvService::CreateRewardedAd;
    using IAdvService::ShowInterstitial;
    using IAdvService::ShowRewardedAd;

    enum class AdState { Empty, Loading, Ready, Displayed, Hidden, FailedLoad, FailedDisplay };

    AppLovinMaxService();
    explicit AppLovinMaxService(const AppLovinMaxConfig& config);

    void Initialize(Action complete, Action failed) override;

    void CreateBannerAd(AdCallbacks callbacks) override { Listen(_banner, std::move(callbacks)); }
    void CreateBannerAd(BannerPosition /*bannerPosition*/) {}
    void LoadBanner() override;
    void BannerShow(bool isShow) override;
    void SetBannerPositionToTop() override { _bannerPosition = BannerPosition::TopCenter; }
    void SetBannerPositionToBottom() override { _bannerPosition = BannerPosition::BottomCenter; }
    void GetBannerSize(float& /*w*/, float& h) override { h = _source.BannerHeight(-1); }

    void CreateInterstitialAd(AdCallbacks callbacks) override { Listen(_interstitial, std::move(callbacks)); }
    void LoadInterstitial() override { Load(_interstitial); }
    void ShowInterstitial() override;

    void CreateRewardedAd(AdCallbacks callbacks) override { Listen(_rewarded, std::move(callbacks)); }
    void LoadRewardedAd() override { Load(_rewarded); }
    void ShowRewardedAd() override;

    void ShowMediationDebuger() override { _source.ShowDebugger(); }

private:
    struct AdUnit {
        AdFormat format;
        std::string id;
        AdState state = AdState::Empty;
        AdCallbacks callbacks;
    };

    void Configure(const AppLovinMaxConfig& config);
    void Listen(AdUnit& unit, AdCallbacks callbacks);
    void Hear(AdUnit& unit, AdNotice notice);
    void Load(AdUnit& unit);

    Advertising& _source;
    std::string _sdkKey;
    AdUnit _banner{AdFormat::Banner};
    AdUnit _interstitial{AdFormat::Interstitial};
    AdUnit _rewarded{AdFormat::Rewarded};
    BannerPosition _bannerPosition = BannerPosition::BottomCenter;
    /// Of the rewarded advertisement now on screen.
    bool _isRewardReceived = false;
};

}  // namespace Adapters::AppLovinMax
