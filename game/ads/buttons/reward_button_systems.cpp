/*
 * Registers the reward buttons' systems in one fixed order: readiness, what a tap starts, the
 * timers, and last the hiding of the columns. They run in the order in which they are added, so
 * moving a line changes which system sees another's work within the same frame.
 */
#include "game/ads/buttons/reward_button_systems.h"

#include "game/ads/buttons/buff_timer_systems.h"
#include "game/ads/buttons/display_systems.h"
#include "game/ads/buttons/grant_systems.h"

using namespace Offers;

RewardButtonSystems::RewardButtonSystems(Contexts& contexts) {
    Add<UITNTMechanicReadyReactiveSystem>(contexts);
    Add<UIElitraMechanicReadyReactiveSystem>(contexts);
    Add<ReactionOnRewardReadyReactivesystem>(contexts);

    Add<StartElitraAfrterClickUIElementReactiveSystem>(contexts);
    Add<StartLaunchAfrterClickUIElementReactiveSystem>(contexts);
    Add<StartDragonAfterClickUIElementReactiveSystem>(contexts);
    Add<StartAuraBuffAfterClickUIElementReactiveSystem>(contexts);
    Add<StartMeleWeaponClickUIelementReactiveSystem>(contexts);
    Add<StartMagneteClickUIElementReactiveSystem>(contexts);
    Add<ChekResulRewardreactiveSystem>(contexts);

    Add<InterstitialStopTimerReactiveSystem>(contexts);
    Add<InterstitialRestartTimerReactiveSystem>(contexts);
    Add<StartRewardBuffReactiveSystem>(contexts);
    Add<RewardBuffTimerReactivesystem>(contexts);
    Add<OffRewardBuffReactiveSystem>(contexts);
    Add<OffAllTimersReactiveSystem>(contexts);

    // Within a frame the later of these wins.
    Add<HideAllRewardUILaunchAnimationPlayingReactiveSystem>(contexts);
    Add<HideAllRewardUIElitraAnimationPlayingReactiveSystem>(contexts);
    Add<HideAllRewardUIJoysticActiveReactiveSystem>(contexts);
    Add<HideAllRewardUIRewardReadyReactiveSystem>(contexts);
    // Being last, this one has the final say over the columns when several of the five react in
    // one frame.
    Add<HideAllRewardUIDeathAllEnemyReactiveSystem>(contexts);
}
