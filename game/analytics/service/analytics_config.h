/*
 * Holds the settings of the reporting adapters as classes on one shared base. The members carry
 * defaults, and a class that has members names them in Describe and hands them out through const
 * getters. Each class declares its own type name, which hides the one of the base.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/analytics/event_game_level_parameters.h"
#include "game/core/configs/config.h"

namespace Adapters {

/// The base of the reporting adapters' settings.
class AnalyticsConfig : public Config {
public:
    static constexpr std::string_view kTypeName = "Adapters.AnalyticsConfig";

    // Makes a fresh parameters object for the call and returns the dictionary by value, so the
    // result does not depend on the temporary.
    static EventGameLevelParameters::Dictionary GetDummyParameters() { return EventGameLevelParameters().Dummy(); }
};

namespace AppMetricaAnalytics {

class AppMetricaConfig final : public AnalyticsConfig {
public:
    static constexpr std::string_view kTypeName = "Adapters.AppMetricaAnalytics.AppMetricaConfig";

    void Describe(Fields& fields) override;

    // The reference points into the config, so it holds only as long as the config lives.
    const std::string& ApiKey() const { return _apiKey; }
    bool ExceptionsReporting() const { return _exceptionsReporting; }
    // The cast needs a value of 0 or more, which is why Describe sets a lower bound: -1 would turn
    // into 4294967295.
    std::uint32_t SessionTimeoutSec() const { return static_cast<std::uint32_t>(_sessionTimeoutSec); }
    /// Not read: the player's location is never tracked.
    bool LocationTracking() const { return _locationTracking; }
    bool Logs() const { return _logs; }
    bool HandleFirstActivationAsUpdate() const { return _handleFirstActivationAsUpdate; }
    bool StatisticsSending() const { return _statisticsSending; }

private:
    std::string _apiKey;
    bool _exceptionsReporting = true;
    // Five minutes unless set otherwise. Signed here, unsigned in the getter.
    int _sessionTimeoutSec = 300;
    bool _locationTracking = false;
    bool _logs = true;
    bool _handleFirstActivationAsUpdate = false;
    bool _statisticsSending = true;
};

}  // namespace AppMetricaAnalytics

namespace AppsFlyerAnalytics {

class AppsFlyerConfig final : public AnalyticsConfig {
public:
    static constexpr std::string_view kTypeName = "Adapters.AppsFlyerAnalytics.AppsFlyerConfig";

    void Describe(Fields& fields) override;

    const std::string& DevKey() const { return _devKey; }
    const std::string& AppID() const { return _appID; }
    bool IsDebug() const { return _isDebug; }

    // Not read.
    const std::string& UWPAppID1() const { return _uwpAppID; }
    bool GetConversionData() const { return _getConversionData; }

private:
    std::string _devKey;
    std::string _appID;
    std::string _uwpAppID;
    bool _isDebug = false;
    bool _getConversionData = false;
};

}  // namespace AppsFlyerAnalytics

namespace KestroAnalytics {

// Adds a type name and no fields, so it has no Describe of its own.
class KestroConfig final : public AnalyticsConfig {
public:
    static constexpr std::string_view kTypeName = "Adapters.KestroAnalytics.KestroConfig";
};

}  // namespace KestroAnalytics
}  // namespace Adapters
