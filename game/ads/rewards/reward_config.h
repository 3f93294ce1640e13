#pragma once

#include "game/core/configs/config.h"

/// The timing of reward offers, buffs and interstitials.
class RewardConfig final : public Config {
public:
    static constexpr std::string_view kTypeName = "RewardConfig";

    void Describe(Fields& fields) override;

    bool debugInterstitial = false;
};
