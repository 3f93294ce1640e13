/*
 * Follows an advertisement series through marks on its entity, and wires up two more services. The
 * started system picks a result while the series is at Available and raises a mark; that mark
 * triggers the AppMetrica sender, which reports the event and moves the series to Start. From
 * Start, the watch system works out a new result from how the advertisement ended. The Firebase
 * and Kestro parts set their adapter as the systems are built, so that it is there when Initialize
 * or a sender asks for it.
 */
#pragma once

// Systems that are in no group: the wiring of the two spare adapters, and other ways to follow an advertisement.

#include "game/analytics/events/sender_systems.h"
#include "game/analytics/service/analytics_adapters.h"
#include "game/analytics/service/start_service_system.h"

namespace Core::Analytics {

class InitializeFirebaseSystem final : public InitializeSystem {
public:
    // The adapter is set here because Initialize reads firebaseService() straight away.
    explicit InitializeFirebaseSystem(AnalyticContext& analytic) : _analytic(analytic) {
        analytic.SetFirebaseService(std::make_shared<Adapters::FirebaseAnalytics::Firebase>());
    }

    void Initialize() override {
        // The Firebase adapter keeps the default Initialize, which calls the first callback before
        // it returns and ignores the second. The initialized mark is therefore set within this
        // call.
        _analytic.firebaseService().value->Initialize(
            [this] { _analytic.firebaseServiceEntity()->isFirebaseServiceInitialized(true); },
            [](const std::string& /*reason*/) { Dbg::LogWarning("Firebase service initialized failed!"); });
    }

private:
    AnalyticContext& _analytic;
};

class InitializingFirebaseCompleteSystem final : public ReactiveSystem<AnalyticEntity> {
public:
    explicit InitializingFirebaseCompleteSystem(AnalyticContext& analytic)
        : ReactiveSystem(analytic, Added(AnalyticMatcher::FirebaseServiceInitialized())) {}

private:
    // The mark set by InitializeFirebaseSystem triggers this system, but the reaction is empty and
    // changes nothing.
    void React(AnalyticEntity& /*service*/) override {}
};

/// Decides the result of "started" from what the advertising service said.
class ADSStartedEventsReactiveSystem final : public ReactiveSystem<AnalyticEntity> {
public:
    explicit ADSStartedEventsReactiveSystem(AnalyticContext& analytic)
        : ReactiveSystem(analytic,
                         Added(AnalyticMatcher::AnyOf(AnalyticMatcher::AdvFailed(), AnalyticMatcher::AdvLive(),
                                                      AnalyticMatcher::AdvFailedDisplay()))) {}

private:
    // Once the sender has moved the series to Start, it no longer passes here, and a later failure
    // is left to ADSWatchEventsReactiveSystem.
    bool Filter(const AnalyticEntity& series) const override {
        return series.hasADSType() && IsAtStep(series, AnalyticStep::Available);
    }

    void React(AnalyticEntity& series) override {
        // Failure wins: a series marked both live and failed gets kFailed.
        const bool failed = series.isAdvFailed() || series.isAdvFailedDisplay();
        series.ReplaceADSResult(failed ? AdResult::kFailed : AdResult::kStart);
        series.isASDSendAnalyticEventStarted(true);
    }
};

/// The five watch results in one system.
class ADSWatchEventsReactiveSystem final : public ReactiveSystem<AnalyticEntity> {
public:
    explicit ADSWatchEventsReactiveSystem(AnalyticContext& analytic)
        : ReactiveSystem(analytic,
                         Added(AnalyticMatcher::AnyOf(AnalyticMatcher::AdvFailed(), AnalyticMatcher::AdvFailedDisplay(),
                                                      AnalyticMatcher::AdvClose(), AnalyticMatcher::AdvClicked(),
                                                      AnalyticMatcher::AdvOk()))) {}

private:
    // The result must exist already, because the log line and the last branch of ResultOf read it
    // without a test.
    bool Filter(const AnalyticEntity& series) const override { return series.hasADSType() && series.hasADSResult(); }

    void React(AnalyticEntity& series) override {
        // At any other step the series keeps the result it had, and the watch mark is still raised
        // below.
        if (IsAtStep(series, AnalyticStep::Start)) {
            series.ReplaceADSResult(ResultOf(series));
        } else {
            Dbg::LogMagenta(fmt::format("{0} - ADSWatchEventsReactiveSystem", StepName(series)));
        }
        Dbg::Log(fmt::format("3) nalyticStep.Available, {0}, {1}, {2},  {3}", series.aDSType().value,
                             series.aDSPlacement().value, series.aDSResult().value,
                             series.internetConnect().value ? "True" : "False"));
        series.isASDSendAnalyticEventWatch(true);
    }

    // The order of the tests settles a series with several marks: failure, then close, then click,
    // then ok. One that is both closed and clicked, without the reward mark, gives kWatched, as
    // the click is not reached. If none of the marks is set, the old result stays.
    static std::string ResultOf(const AnalyticEntity& series) {
        if (series.isAdvFailed() || series.isAdvFailedDisplay()) return AdResult::kFailed;
        if (series.isAdvClose()) {
            return series.isADSAnalyticInformationReward() ? AdResult::kCanceled : AdResult::kWatched;
        }
        if (series.isAdvClicked()) return AdResult::kClicked;
        return series.isAdvOk() ? AdResult::kWatched : series.aDSResult().value;
    }
};

namespace AppMetrica {

class AppMetricaADSStartedEventsReactiveSystem final : public SenderSystem {
public:
    explicit AppMetricaADSStartedEventsReactiveSystem(AnalyticContext& analytic)
        : SenderSystem(analytic, AnalyticMatcher::ASDSendAnalyticEventStarted()) {}

private:
    void Send(IAnalyticsService& service, AnalyticEntity& series) override {
        service.ADSStarted(AdParameters(series));
        // Moved on only after the event has been sent. This closes the filter of the started
        // system to the series and opens the Start branch of the watch system.
        series.ReplaceAnalyticStep(AnalyticStep::Start);
    }
};

}  // namespace AppMetrica

namespace Kestro {

using InitializeKestroSystem = StartServiceSystem<Adapters::KestroAnalytics::Kestro, &AnalyticContext::SetKestroService,
                                                  &AnalyticContext::kestroService>;

class KestroGameLevelStartReactSystem final : public SenderSystem {
public:
    explicit KestroGameLevelStartReactSystem(AnalyticContext& analytic)
        : SenderSystem(analytic, AnalyticMatcher::GameLevelStart()) {}

private:
    // Points the sender at the Kestro adapter. The pointer is dereferenced without a test, so
    // InitializeKestroSystem has to be built before the first event is served.
    IAnalyticsService& Receiver(AnalyticContext& analytic) override { return *analytic.kestroService().value; }

    void Send(IAnalyticsService& service, AnalyticEntity& event) override {
        service.GameLevelStart(LevelStartParameters(event));
        // The event entity ends here, so its parameters are built and written first, and nothing
        // may use `event` after this.
        event.Destroy();
    }
};

class KestroGameLevelFinishReactSystem final : public SenderSystem {
public:
    explicit KestroGameLevelFinishReactSystem(AnalyticContext& analytic)
        : SenderSystem(analytic, AnalyticMatcher::GameLevelFinish()) {}

private:
    IAnalyticsService& Receiver(AnalyticContext& analytic) override { return *analytic.kestroService().value; }

    void Send(IAnalyticsService& service, AnalyticEntity& event) override {
        service.GameLevelFinish(LevelFinishParameters(event));
        // As with the level start, the sender ends the event itself, so one entity gives one
        // report.
        event.Destroy();
    }
};

}  // namespace Kestro
}  // namespace Core::Analytics
