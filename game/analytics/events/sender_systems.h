#pragma once

// The systems that hand finished events to the analytics service.

#include "game/analytics/events/ad_series_systems.h"
#include "game/analytics/service/i_analytics_service.h"
#include "game/core/prelude.h"

namespace Core::Analytics {

/// The parameters of a level event; `last` are those that follow the eight which both kinds share.
template <class... Last>
IAnalyticsService::Parameters LevelParameters(const AnalyticEntity& event, const Last&... last) {
    return {event.gameLevelNumber().value, event.gameLevelName().value, event.gameLevelCount().value,
            event.gameLevelDiff().value,   event.gameLevelLoop().value, event.gameLevelRandom().value,
            event.gameLevelType().value,   event.gameLevelMode().value, last...};
}

inline IAnalyticsService::Parameters LevelStartParameters(const AnalyticEntity& event) {
    return LevelParameters(event, event.gameLevelStartType().value);
}

inline IAnalyticsService::Parameters LevelFinishParameters(const AnalyticEntity& event) {
    return LevelParameters(event, event.gameLevelResult().value, event.gameLevelTime().value,
                           event.gameLevelProgress().value);
}

inline IAnalyticsService::Parameters AdParameters(const AnalyticEntity& series) {
    return {series.aDSType().value, series.aDSPlacement().value, series.aDSResult().value,
            series.internetConnect().value};
}

/// Calls `Send` for every entity on which `trigger` was added.
class SenderSystem : public ReactiveSystem<AnalyticEntity> {
protected:
    SenderSystem(AnalyticContext& analytic, const Matcher<AnalyticEntity>& trigger)
        : ReactiveSystem(analytic, Added(trigger)), _analytic(analytic) {}

    virtual void Send(IAnalyticsService& service, AnalyticEntity& event) = 0;
    virtual IAnalyticsService& Receiver(AnalyticContext& analytic) { return *analytic.appMetricaService().value; }

private:
    void React(AnalyticEntity& event) final { Send(Receiver(_analytic), event); }

    AnalyticContext& _analytic;
};

namespace AppMetrica {

class AppMetricaGameLevelStartReactSystem final : public SenderSystem {
public:
    explicit AppMetricaGameLevelStartReactSystem(AnalyticContext& analytic)
        : SenderSystem(analytic, AnalyticMatcher::GameLevelStart()) {}

private:
    void Send(IAnalyticsService& service, AnalyticEntity& event) override {
        service.GameLevelStart(LevelStartParameters(event));
    }
};

class AppMetricaGameLevelFinishReactSystem final : public SenderSystem {
public:
    explicit AppMetricaGameLevelFinishReactSystem(AnalyticContext& analytic)
        : SenderSystem(analytic, AnalyticMatcher::GameLevelFinish()) {}

private:
    void Send(IAnalyticsService& service, AnalyticEntity& event) override {
        service.GameLevelFinish(LevelFinishParameters(event));
    }
};

class AppMetricaApplicationOnPauseReactSystem final : public SenderSystem {
public:
    explicit AppMetricaApplicationOnPauseReactSystem(AnalyticContext& analytic)
        : SenderSystem(analytic, AnalyticMatcher::ApplicationPauseEvent()) {}

private:
    void Send(IAnalyticsService& service, AnalyticEntity& event) override {
        service.ApplicationOnPause(event.applicationPauseEvent().value);
    }
};

class AppMetricaTutorialStepChangedReactSystem final : public SenderSystem {
public:
    explicit AppMetricaTutorialStepChangedReactSystem(AnalyticContext& analytic)
        : SenderSystem(analytic, AnalyticMatcher::TutorialStepChanged()) {}

private:
    void Send(IAnalyticsService& service, AnalyticEntity& event) override {
        service.TutorialStageChanged(IAnalyticsService::Parameters(event.tutorialStepName().value));
        event.Destroy();
    }
};

/// Sends "available" and, unless nothing is, "started" straight after it.
class AppMetricaADSAvailableEventsReactiveSystem final : public SenderSystem {
public:
    explicit AppMetricaADSAvailableEventsReactiveSystem(AnalyticContext& analytic)
        : SenderSystem(analytic, AnalyticMatcher::ADSSendAnalyticEventAvailable()) {}

private:
    void Send(IAnalyticsService& service, AnalyticEntity& series) override {
        service.ADSAvailable(AdParameters(series));
        series.ReplaceAnalyticStep(AnalyticStep::Available);
        if (series.aDSResult().value == AdResult::kNotAvailable) {
            series.isClearADSAnalyticEntity(true);
            return;
        }

        series.ReplaceADSResult(AdResult::kStart);
        series.ReplaceAnalyticStep(AnalyticStep::Start);
        service.ADSStarted(AdParameters(series));
        // A show that was refused earlier in this frame found no series to end, and nothing else would end this one.
        if (series.isAdvFailedDisplay()) EndWatching(series, AdResult::kFailed);
    }
};

class AppMetricaADSWatchedEventsReactiveSystem final : public SenderSystem {
public:
    explicit AppMetricaADSWatchedEventsReactiveSystem(AnalyticContext& analytic)
        : SenderSystem(analytic, AnalyticMatcher::ASDSendAnalyticEventWatch()) {}

private:
    /// A result that comes in the pass after the end of its series is heard before the reset and sent after it: the
    /// series is over by then, and the late result reports nothing.
    bool Filter(const AnalyticEntity& series) const override { return series.hasADSType(); }

    void Send(IAnalyticsService& service, AnalyticEntity& series) override {
        service.ADSWatch(AdParameters(series));
        series.isClearADSAnalyticEntity(true);
    }
};

}  // namespace AppMetrica
}  // namespace Core::Analytics
