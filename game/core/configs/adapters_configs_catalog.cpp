/*
 * Lets content name a catalog class with one advertisement slot and two analytics slots.
 */
#include "game/core/configs/adapters_configs_catalog.h"

#include "game/ads/adapters/advertisement_configs.h"
#include "game/analytics/service/analytics_config.h"

const RegisterAsset<AdaptersConfigsCatalog> kAdaptersConfigsCatalog;

AdaptersConfigsCatalog::AdaptersConfigsCatalog() {
    AddSlot<Adapters::AdvertisementConfig>("advertisementConfig");
    // Both slots accept any AnalyticsConfig, but LoadConfigs throws if they hold the same exact
    // class.
    AddSlot<Adapters::AnalyticsConfig>("analyticsConfig");
    AddSlot<Adapters::AnalyticsConfig>("appsFlyerConfig");
}
