#include "game/ads/rewards/reward_systems.h"

RewardSystems::RewardSystems(Contexts& contexts) {
    contexts.game.isTNTAndElitraRewardGroup(true);
    contexts.game.isBattleRewardGroup(true);
    contexts.game.isUniversalRewardGroup(true);
    contexts.game.isNoMoveRewardGroup(true);
}
