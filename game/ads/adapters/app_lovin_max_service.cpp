/*
 * Passes the game's advertising calls to the engine's source and turns the source's notices back
 * into a state and a callback for the format concerned. `Initialize` copies the ids and starts the
 * source. `Listen` has to run for a format before it is loaded, because the notices that move it
 * out of `Loading` arrive through that subscription. After that, loading and showing go out
 * through `_source`, and the answers come back through `Hear`.
 */
#include "game/ads/adapters/app_lovin_max_service.h"

#include <utility>

#include "engine/app/scheduler.h"
#include "engine/services/local_advertising.h"
#include "game/core/prelude.h"

namespace Adapters::AppLovinMax {

AppLovinMaxService::AppLovinMaxService() : _source(Service<LocalAdvertising>()) {}

AppLovinMaxService::AppLovinMaxService(const AppLovinMaxConfig& config) : AppLovinMaxService() {
    Configure(config);
}

// Resets the three states but keeps the callbacks and the banner position.
void AppLovinMaxService::Configure(const AppLovinMaxConfig& config) {
    _sdkKey = config.SdkKey();
    _banner.id = config.BannerId();
    _interstitial.id = config.InterstitialId();
    _rewarded.id = config.RewardedId();
    _banner.state = _interstitial.state = _rewarded.state = AdState::Empty;
}

void AppLovinMaxService::Initialize(Action complete, Action failed) {
    const auto& config = ConfigsCatalogsManager::GetConfig<AppLovinMaxConfig>();
    Configure(config);
    // The handler is added before the source is started, so even an answer given during the call
    // is heard. It keeps a reference to the config, which must therefore outlive the wait.
    _source.initialized.Add(
        [this, &config, complete = std::move(complete), failed = std::move(failed)](bool succeeded) {
            if (config.MediationDebugger()) ShowMediationDebuger();
            CallIfGiven(succeeded ? complete : failed);
        });
    _source.Initialize(_sdkKey);
}

// The position is read here, so a later change of position waits for the next `LoadBanner`.
void AppLovinMaxService::LoadBanner() {
    _banner.state = AdState::Loading;
    _source.CreateBanner(_banner.id, _bannerPosition);
    _source.SetBannerBackground(_banner.id, Color::White());
}

void AppLovinMaxService::BannerShow(bool isShow) {
    // A banner can be shown from `Ready` or `Hidden` and hidden from `Displayed`. A request made
    // while it is still loading is dropped, not remembered.
    const bool canShow = _banner.state == AdState::Ready || _banner.state == AdState::Hidden;
    const bool canHide = _banner.state == AdState::Displayed;
    if (isShow ? !canShow : !canHide) return;
    _banner.state = isShow ? AdState::Displayed : AdState::Hidden;
    _source.SetBannerVisible(_banner.id, isShow);
}

void AppLovinMaxService::Load(AdUnit& unit) {
    if (unit.state == AdState::Loading || unit.state == AdState::Ready || unit.state == AdState::Displayed) return;
    // Set before the call, so that a notice given during it is not overwritten by `Loading`.
    unit.state = AdState::Loading;
    _source.Load(unit.format, unit.id);
}

void AppLovinMaxService::ShowInterstitial() {
    // With nothing ready the call ends silently, and no callback follows.
    if (_source.IsReady(AdFormat::Interstitial, _interstitial.id))
        _source.Show(AdFormat::Interstitial, _interstitial.id);
}

void AppLovinMaxService::ShowRewardedAd() {
    if (!_source.IsReady(AdFormat::Rewarded, _rewarded.id)) {
        // Someone waits for the result, so there has to be one.
        return Service<Scheduler>().NextFrame([this] { Hear(_rewarded, AdNotice::DisplayFailed); });
    }
    _isRewardReceived = false;  // a notice that came after the last display had closed must not pay this one
    _source.Show(AdFormat::Rewarded, _rewarded.id);
}

void AppLovinMaxService::Listen(AdUnit& unit, AdCallbacks callbacks) {
    unit.callbacks = std::move(callbacks);
    _source.Notices(unit.format).Add([this, &unit](AdNotice notice) { Hear(unit, notice); });
}

// The state changes before the callback runs, so a callback may load at once. When an interstitial
// closes, for example, its state is already `Hidden`, and `Load` accepts it; with `Displayed`
// still in place `Load` would return.
void AppLovinMaxService::Hear(AdUnit& unit, AdNotice notice) {
    const AdCallbacks& callbacks = unit.callbacks;
    switch (notice) {
        case AdNotice::Loaded:
            unit.state = AdState::Ready;
            return CallIfGiven(callbacks.onAdLoadedEvent);
        case AdNotice::LoadFailed:
            unit.state = AdState::FailedLoad;
            return CallIfGiven(callbacks.onAdLoadFailedEvent);
        case AdNotice::Displayed:
            unit.state = AdState::Displayed;
            return CallIfGiven(callbacks.onAdDisplayedEvent);
        case AdNotice::DisplayFailed:
            unit.state = AdState::FailedDisplay;
            return CallIfGiven(callbacks.onAdDisplayFailedEvent);
        case AdNotice::RewardEarned:
            // Earning pays nothing yet: the flag is kept until the advertisement closes.
            _isRewardReceived = true;
            return CallIfGiven(callbacks.onAdReceivedRewardEvent);
        case AdNotice::Hidden:
            unit.state = AdState::Hidden;
            // `RewardEarned` followed by `Hidden` passes true, and `Hidden` alone passes false.
            // The exchange clears the flag for the next display, and the format test comes first,
            // so a closing interstitial leaves the flag untouched.
            return CallIfGiven(callbacks.onAdHiddenEvent,
                               unit.format == AdFormat::Rewarded && std::exchange(_isRewardReceived, false));
        case AdNotice::Clicked:
            return CallIfGiven(callbacks.onAdClickedEvent);
        case AdNotice::RevenuePaid:
            return CallIfGiven(callbacks.onAdRevenuePaidEvent);
        case AdNotice::Expanded:
            return CallIfGiven(callbacks.onAdExpandedEvent);
        case AdNotice::Collapsed:
            return CallIfGiven(callbacks.onAdCollapsedEvent);
    }
}

}  // namespace Adapters::AppLovinMax
