/*
 * Assembles the systems of the timed offers, and passes the ready flag from the entity that
 * carries it to every reward group.
 */
#include "game/ads/rewards/reward_systems.h"

#include "game/ads/rewards/battle_cycle.h"
#include "game/ads/rewards/mechanics_cycle.h"
#include "game/ads/rewards/reaction_systems.h"
#include "game/ads/rewards/single_offer_cycles.h"

RewardSystems::RewardSystems(Contexts& contexts) {
    Add<Offers::RewardGeneralSystems>(contexts);
    Add<Offers::TNTAndElitraRewardSystems>(contexts);
    Add<Offers::BattleRewardGroupSystems>(contexts);
    Add<Offers::UniversalRewardGroupSystems>(contexts);
    Add<Offers::NoMoveRewardGroupSystems>(contexts);
}

// Listens for removal as well as addition, so the groups also learn that no advertisement is ready
// any more.
GameViewRewardReadyReactiveSystem::GameViewRewardReadyReactiveSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game, AddedOrRemoved(GameMatcher::RewardReady())),
      _groups(contexts.game.GetGroup(Offers::AnyGroup())) {}

void GameViewRewardReadyReactiveSystem::React(GameEntity& entity) {
    // One reaction serves gain and loss, so the flag's present value decides which of the two is
    // copied.
    const bool isReady = entity.isRewardReady();
    for (GameEntity& group : _groups) group.isRewardReady(isReady);
}
