/*
 * Ties three kinds of settings to the asset system and binds their members to the names under
 * which a stored asset gives them. Each registration object is a constant whose construction at
 * start-up does the work, so nothing here is called by hand.
 */
#include "game/ads/adapters/advertisement_configs.h"

namespace Adapters {

const RegisterAsset<AppLovinMax::AppLovinMaxConfig> kAppLovinMaxConfig;
const RegisterAsset<GoogleAdMob::GoogleAdMobConfig> kGoogleAdMobConfig;
const RegisterAsset<AdvertisementRewardConfig> kAdvertisementRewardConfig;

void AppLovinMax::AppLovinMaxConfig::Describe(Fields& fields) {
    fields.Add("sdkKey", sdkKey);
    fields.Add("bannerId", bannerId);
    fields.Add("interstitialId", interstitialId);
    fields.Add("rewardedId", rewardedId);
    fields.Add("testLoadRewardedAdFailed", testLoadRewardedAdFailed);
    fields.Add("debugLogLive", debugLogLive);
    fields.Add("mediationDebugger", mediationDebugger);
}

// Both platforms' sets go through this one list. An id added here has to be added to `IsFilled`
// too, or a set that lacks it still counts as filled.
void GoogleAdMob::IdentifiersSet::Describe(Fields& fields) {
    fields.Add("banner", banner);
    fields.Add("interstitial", interstitial);
    fields.Add("rewarded", rewarded);
}

void GoogleAdMob::GoogleAdMobConfig::Describe(Fields& fields) {
    fields.Add("androidIdentifiersSet", androidIdentifiersSet);
    fields.Add("iOSIdentifiersSet", iOSIdentifiersSet);
    fields.Add("useTestIdentifiersInstead", useTestIdentifiersInstead);
    fields.Add("_testDeviceIdentifiersAndroid", _testDeviceIdentifiersAndroid);
    fields.Add("_testDeviceIdentifiersIOS", _testDeviceIdentifiersIOS);
}

void AdvertisementRewardConfig::Describe(Fields& fields) {
    // Zero is allowed and is also the default, so an amount left unset passes the check.
    fields.Add("LevelCompleteMoneyReward", LevelCompleteMoneyReward).AtLeast(0);
    fields.Add("LeveleCompleteRewardMultiply", LeveleCompleteRewardMultiply).AtLeast(0);
    fields.Add("StoreMoneyReward", StoreMoneyReward).AtLeast(0);
}

}  // namespace Adapters
