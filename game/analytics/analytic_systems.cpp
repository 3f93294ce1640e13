/*
 * Sets up analytics as one ordered list of systems that meet only through components and flags in
 * shared contexts. Requests on game entities and the application's notices become analytic
 * entities, the systems in the middle fill them in or move an advertisement series on, and the
 * senders pass the results to AppMetrica. The order of the Add calls is therefore part of the
 * behaviour, not a matter of taste.
 */
#include "game/analytics/analytic_systems.h"

#include "game/analytics/events/ad_series_systems.h"
#include "game/analytics/events/progress_systems.h"
#include "game/analytics/events/sender_systems.h"
#include "game/analytics/service/analytics_adapters.h"
#include "game/analytics/service/start_service_system.h"
#include "game/core/game_core.h"

namespace Core::Analytics {

/// Makes the two entities that follow advertisements, and turns the application's notices into entities.
class InitializeAnalyticsSystem final : public InitializeSystem {
public:
    explicit InitializeAnalyticsSystem(AnalyticContext& analytic) : _analytic(analytic) {
        // These marks tell the formats apart later: the result systems choose the rewarded outcome
        // by the reward mark, and the availability check looks at the interstitial one.
        analytic.isADSAnalyticInformationInterstition(true);
        analytic.isADSAnalyticInformationReward(true);
    }

    void Initialize() override {
        AnalyticContext& analytic = _analytic;
        // The handlers capture the context and not this system, so it is the context that must
        // outlive them.
        GameCore::AppFocus().Add([&analytic](bool focus) { analytic.CreateEntity().AddApplicationFocusEvent(focus); });
        GameCore::AppPause().Add([&analytic](bool pause) { analytic.CreateEntity().AddApplicationPauseEvent(pause); });
        // A series begins only at Default, and IsAtStep is false for an entity with no step at
        // all, so without these two lines no advertisement would be reported.
        AdReports::OfInterstitial(analytic).AddAnalyticStep(AnalyticStep::Default);
        AdReports::OfRewarded(analytic).AddAnalyticStep(AnalyticStep::Default);
    }

private:
    AnalyticContext& _analytic;
};

namespace AppMetrica {

/// The one service that reports events, with the adapter that attributes installs beside it.
class InitializeAppMetricaSystem final
    : public StartServiceSystem<Adapters::AppMetricaAnalytics::AppMetrica, &AnalyticContext::SetAppMetricaService,
                                &AnalyticContext::appMetricaService> {
public:
    explicit InitializeAppMetricaSystem(AnalyticContext& analytic) : StartServiceSystem(analytic) {
        // Relies on the base constructor having already made the service entity, which is
        // dereferenced here.
        analytic.appMetricaServiceEntity()->AddAppsFlyerService(
            std::make_shared<Adapters::AppsFlyerAnalytics::AppsFlyer>());
    }
};

}  // namespace AppMetrica

namespace Facebook {

using InitializeFacebookSystem =
    StartServiceSystem<Adapters::FacebookAnalytics::Facebook, &AnalyticContext::SetFacebookService,
                       &AnalyticContext::facebookService>;

}  // namespace Facebook

AnalyticSystems::AnalyticSystems(AnalyticContext& analytic, GameContext& game, StateContext& /*state*/,
                                 UiContext& /*ui*/) {
    Add<InitializeAnalyticsSystem>(analytic);
    Add<GameLevelStartReactSystem>(analytic, game);
    Add<GameLevelFinishWithWinReactSystem>(analytic, game);
    Add<GameLevelClosedInProcessReactSystem>(analytic, game);
    Add<ADSAvailableEventsReactiveSystem>(analytic, Contexts::sharedInstance().adv);
    // The last of these five to react in a pass decides the result. When a rewarded show raises
    // both AdvClose and AdvOk, the first writes "canceled" and the second overwrites it with
    // "watched"; swapped, they would report "canceled".
    Add<ADSWatchEventsAdvFailedReactiveSystem>(analytic);
    Add<ADSWatchEventsAdvCloseReactiveSystem>(analytic);
    Add<ADSWatchEventsAdvOkReactiveSystem>(analytic);
    Add<ADSWatchEventsAdvFailedDisplayReactiveSystem>(analytic);
    Add<ADSWatchEventsAdvClickedReactiveSystem>(analytic);
    Add<TutorialStepChangedSystem>(analytic, game);
    Add<ClearAllAdvEntityReactiveSystem>(analytic);  // before the senders, so a series is reset a pass after its end

    Add<AppMetrica::InitializeAppMetricaSystem>(analytic);
    Add<AppMetrica::AppMetricaGameLevelStartReactSystem>(analytic);
    Add<AppMetrica::AppMetricaGameLevelFinishReactSystem>(analytic);
    Add<AppMetrica::AppMetricaApplicationOnPauseReactSystem>(analytic);
    Add<AppMetrica::AppMetricaTutorialStepChangedReactSystem>(analytic);
    // Must stay ahead of the watched sender: for a show already refused it raises the watch flag
    // itself, and the next system sends that in the same pass.
    Add<AppMetrica::AppMetricaADSAvailableEventsReactiveSystem>(analytic);
    Add<AppMetrica::AppMetricaADSWatchedEventsReactiveSystem>(analytic);
    Add<Facebook::InitializeFacebookSystem>(analytic);
}

}  // namespace Core::Analytics
