#include "game/ads/rewards/reward_systems.h"

RewardSystems::RewardSystems(Contexts& /*contexts*/) {}
