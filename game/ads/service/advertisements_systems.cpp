#include "game/ads/service/advertisements_systems.h"

namespace Core::Advertisement {

AdvertisementsSystems::AdvertisementsSystems(AdvContext& /*adv*/) {}

}  // namespace Core::Advertisement
