#pragma once

#include <array>

#include "game/core/prelude.h"

namespace Core::Advertisement {

/// Loads, retries and shows advertisements.
class AdvertisementsSystems final : public Systems {
public:
    /// Seconds of the unscaled clock after each failed load in a row; the last repeats.
    static constexpr std::array<float, 5> DelayRetryAttempt{2, 4, 8, 16, 32};
    /// Milliseconds from the service's start to the first loads.
    static constexpr int DelayFirstLoadAds = 5000;

    explicit AdvertisementsSystems(AdvContext& adv);
};

}  // namespace Core::Advertisement
