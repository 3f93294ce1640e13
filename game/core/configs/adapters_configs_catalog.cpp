#include "game/core/configs/adapters_configs_catalog.h"

#include "game/ads/adapters/advertisement_configs.h"

const RegisterAsset<AdaptersConfigsCatalog> kAdaptersConfigsCatalog;

AdaptersConfigsCatalog::AdaptersConfigsCatalog() {
    AddSlot<Adapters::AdvertisementConfig>("advertisementConfig");
}
