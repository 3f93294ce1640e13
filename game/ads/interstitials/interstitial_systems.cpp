/*
 * Assembles the timing of interstitials so that a change can travel through it in one frame: facts
 * are mirrored first, then the countdown is set and ticked, then a showing is decided and
 * requested.
 */
#include "game/ads/interstitials/interstitial_systems.h"

#include "game/ads/interstitials/countdown_systems.h"
#include "game/ads/interstitials/mirror_systems.h"

InterstitialSystems::InterstitialSystems(Contexts& contexts) {
    const auto& config = ConfigsCatalogsManager::GetConfig<RewardConfig>();
    GameContext& game = contexts.game;

    Add<InterstitialInitializeSystem>(game, config);
    Add<InterstitialReactionUnwrapBaseReactiveSystem>(game);
    Add<InterstitialReactionOnBattleReactiveSystem>(game);
    Add<InterstitialReactionGameStartedReactiveSystem>(game);
    Add<InterstitialReactivePlayerBeyondFrontLineReactiveSystem>(game);
    Add<InterstitialReactionInterstitialReadyReactiveSystem>(game, contexts.adv);
    Add<InterstitialAddOvertimeReactiveSystem>(game, contexts.adv, config);
    Add<InterstitialStartTimerReactiveSystem>(game, config);
    Add<InterstitialTimerReactiveSystem>(game);
    Add<InterstitialFirstShowReactiveSystem>(contexts, config);
    // The lamps' entity is created only under this same setting, and these systems write to it
    // without a check.
    if (config.debugInterstitial) {
        Add<DebugInterstitialCombatModeReactiveSystem>(game);
        Add<DebugInterstitialReadyReactiveSystem>(game);
        Add<DebugInterstitialTimerReadyReactiveSystem>(game);
    }
    Add<OLDTryShowInterstitialReactiveSystem>(contexts);
    Add<ShowInterstitialReactiveSystem>(contexts, config);
    // After the show system, so that a captured flag also removes a countdown restarted earlier in
    // the same frame.
    Add<InterstitialDefaultStateReactiveSystem>(game);
}
