/*
 * Puts together the systems that load, show and retry advertisements, along with those that start
 * the service and, if configured, log its work.
 */
#include "game/ads/service/advertisements_systems.h"

#include "game/ads/service/format_systems.h"
#include "game/ads/service/observer_systems.h"
#include "game/ads/service/start_systems.h"

namespace Core::Advertisement {

AdvertisementsSystems::AdvertisementsSystems(AdvContext& adv) {
    // Bound by reference on purpose: AdvInitializationComplete keeps this reference for later, and
    // a local copy would be gone by then.
    const auto& config = ConfigsCatalogsManager::GetConfig<AppLovinMaxConfig>();

    Add<AdvLoadBanner>(adv);
    Add<AdvLoadInterstitial>(adv);
    Add<AdvLoadRewarded>(adv);
    Add<AdvShowBanner>(adv);
    Add<AdvHideBanner>(adv);
    Add<AdvShowInterstitial>(adv);
    Add<AdvShowRewarded>(adv);
    Add<AdvLoad>(adv);
    Add<AdvReady>(adv);
    Add<AdvLoadFailed>(adv);
    Add<AdvReloadFailedDelayCounter>(adv);
    Add<AdvRewardReceived>(adv);
    Add<AdcCloseHandler>(adv);
    Add<AdvInitialize>(adv);
    Add<AdvInitializationComplete>(adv, config);
    // Decided once, at construction. Turning the setting on later does not add the observers.
    if (config.DebugLogLive()) {
        Add<AdvStateObserver>(adv);
        Add<AdvRewardedAdRewardObserver>(adv);
    }
}

}  // namespace Core::Advertisement
