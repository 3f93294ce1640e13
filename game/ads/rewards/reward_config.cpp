#include "game/ads/rewards/reward_config.h"

const RegisterAsset<RewardConfig> kRewardConfig;

void RewardConfig::Describe(Fields& fields) {
    fields.Add("debugInterstitial", debugInterstitial);
}
