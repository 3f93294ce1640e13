#pragma once

#include <string>

#include "game/core/configs/config.h"

namespace Adapters {

/// The base of the advertising adapters' settings.
class AdvertisementConfig : public Config {};

namespace AppLovinMax {

class AppLovinMaxConfig final : public AdvertisementConfig {
public:
    static constexpr std::string_view kTypeName = "Adapters.AppLovinMax.AppLovinMaxConfig";

    void Describe(Fields& fields) override;

    const std::string& SdkKey() const { return sdkKey; }
    // A format whose id is empty does not exist.
    const std::string& BannerId() const { return bannerId; }
    const std::string& InterstitialId() const { return interstitialId; }
    const std::string& RewardedId() const { return rewardedId; }
    /// Not read.
    bool TestLoadRewardedAdFailed() const { return testLoadRewardedAdFailed; }
    /// Logs every change of a format's state.
    bool DebugLogLive() const { return debugLogLive; }
    /// Opens the diagnostic screen at the start.
    bool MediationDebugger() const { return mediationDebugger; }

private:
    std::string sdkKey;
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedId;
    bool testLoadRewardedAdFailed = false;
    bool debugLogLive = false;
    bool mediationDebugger = false;
};

}  // namespace AppLovinMax

namespace GoogleAdMob {

struct IdentifiersSet {
    void Describe(Fields& fields);
    bool IsFilled() const { return !banner.empty() && !interstitial.empty() && !rewarded.empty(); }

    std::string banner;
    std::string interstitial;
    std::string rewarded;
};

/// The settings of the spare adapter.
class GoogleAdMobConfig final : public AdvertisementConfig {
public:
    static constexpr std::string_view kTypeName = "Adapters.GoogleAdMob.GoogleAdMobConfig";

    void Describe(Fields& fields) override;

    IdentifiersSet androidIdentifiersSet;
    IdentifiersSet iOSIdentifiersSet;
    bool useTestIdentifiersInstead = false;
    std::string _testDeviceIdentifiersAndroid;
    std::string _testDeviceIdentifiersIOS;
};

}  // namespace GoogleAdMob

/// Coins for advertisements. No catalog holds it.
class AdvertisementRewardConfig final : public Config {
public:
    static constexpr std::string_view kTypeName = "AdvertisementRewardConfig";

    void Describe(Fields& fields) override;

    int LevelCompleteMoneyReward = 0;
    int LeveleCompleteRewardMultiply = 0;
    int StoreMoneyReward = 0;
};

}  // namespace Adapters
