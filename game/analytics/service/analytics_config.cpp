/*
 * Registers four settings types through namespace-level constants, which are set up during static
 * initialisation, and ties the members of two of them to field names. The analytics base and the
 * Kestro settings are registered too, but have no fields to describe.
 */
#include "game/analytics/service/analytics_config.h"

namespace Adapters {

const RegisterAsset<AnalyticsConfig> kAnalyticsConfig;
const RegisterAsset<AppMetricaAnalytics::AppMetricaConfig> kAppMetricaConfig;
const RegisterAsset<AppsFlyerAnalytics::AppsFlyerConfig> kAppsFlyerConfig;
const RegisterAsset<KestroAnalytics::KestroConfig> kKestroConfig;

void AppMetricaAnalytics::AppMetricaConfig::Describe(Fields& fields) {
    fields.Add("apiKey", _apiKey);
    fields.Add("exceptionsReporting", _exceptionsReporting);
    // The getter casts this to unsigned, so a negative value must not get in.
    fields.Add("sessionTimeoutSec", _sessionTimeoutSec).AtLeast(0);
    fields.Add("locationTracking", _locationTracking);
    fields.Add("logs", _logs);
    fields.Add("handleFirstActivationAsUpdate", _handleFirstActivationAsUpdate);
    fields.Add("statisticsSending", _statisticsSending);
}

void AppsFlyerAnalytics::AppsFlyerConfig::Describe(Fields& fields) {
    fields.Add("devKey", _devKey);
    fields.Add("appID", _appID);
    fields.Add("UWPAppID", _uwpAppID);
    fields.Add("isDebug", _isDebug);
    fields.Add("getConversionData", _getConversionData);
}

}  // namespace Adapters
