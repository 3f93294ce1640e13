#pragma once

#include "game/core/prelude.h"

namespace Core::Advertisement {

/// Loads, retries and shows advertisements.
class AdvertisementsSystems final : public Systems {
public:
    explicit AdvertisementsSystems(AdvContext& adv);
};

}  // namespace Core::Advertisement
