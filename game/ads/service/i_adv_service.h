#pragma once

#include <functional>

namespace Core::Advertisement {

using Action = std::function<void()>;
/// Is told whether the reward was earned.
using RewardAction = std::function<void(bool)>;

/// Whom to tell what becomes of one format. Any may be empty, and each format uses only those that apply to it.
struct AdCallbacks {
    Action onAdLoadedEvent;
    Action onAdLoadFailedEvent;
    Action onAdDisplayedEvent;
    /// Only a rewarded advertisement ever says true.
    RewardAction onAdHiddenEvent;
    Action onAdDisplayFailedEvent;
    Action onAdReceivedRewardEvent;
    Action onAdClickedEvent;
    Action onAdRevenuePaidEvent;
    Action onAdExpandedEvent;
    Action onAdCollapsedEvent;
};

/// Loads and shows advertisements. Callbacks come between frames.
class IAdvService {
public:
    virtual ~IAdvService() = default;

    /// Ends in exactly one of the two.
    virtual void Initialize(Action complete, Action failed) = 0;

    virtual void CreateBannerAd(AdCallbacks callbacks) = 0;
    virtual void LoadBanner() = 0;
    virtual void BannerShow(bool isShow) = 0;
    virtual void SetBannerPositionToTop() = 0;
    virtual void SetBannerPositionToBottom() = 0;
    virtual void GetBannerSize(float& w, float& h) = 0;

    virtual void CreateInterstitialAd(AdCallbacks callbacks) = 0;
    virtual void LoadInterstitial() = 0;
    /// Does nothing when none is loaded.
    virtual void ShowInterstitial() = 0;

    virtual void CreateRewardedAd(AdCallbacks callbacks) = 0;
    virtual void LoadRewardedAd() = 0;
    /// Ends in "hidden" or "display failed", also when none is loaded.
    virtual void ShowRewardedAd() = 0;

    /// Opens the service's own diagnostic screen.
    virtual void ShowMediationDebuger() = 0;

    // Short forms, which the game does not use and a service may ignore.
    virtual void CreateBannerAdOnTop(const Action& /*complete*/, const Action& /*failed*/) {}
    virtual void CreateBannerAdOnBottom(const Action& /*complete*/, const Action& /*failed*/) {}
    virtual void CreateInterstitialAd(const Action& /*complete*/, const Action& /*failed*/) {}
    virtual void ShowInterstitial(const Action& /*complete*/) {}
    virtual void CreateRewardedAd(const Action& /*complete*/, const Action& /*failed*/) {}
    virtual void ShowRewardedAd(const RewardAction& /*complete*/) {}

protected:
    template <class Callback, class... Args>
    static void CallIfGiven(const Callback& callback, Args... args) {
        if (callback) callback(args...);
    }
};

}  // namespace Core::Advertisement
