#pragma once

// The series of reports about one advertisement: available, started, and how the watching ended. Each of the two
// formats has a lasting entity that follows one series at a time.

#include "engine/services/analytics_clients.h"
#include "game/ads/ad_reports.h"
#include "game/core/prelude.h"

namespace Core::Analytics {

/// The values of "result".
namespace AdResult {

inline constexpr const char* kSuccess = "success";
inline constexpr const char* kNotAvailable = "not_available";
inline constexpr const char* kStart = "start";
inline constexpr const char* kFailed = "failed";
inline constexpr const char* kWatched = "watched";
inline constexpr const char* kCanceled = "canceled";
inline constexpr const char* kClicked = "clicked";

}  // namespace AdResult

inline bool IsAtStep(const AnalyticEntity& series, AnalyticStep step) {
    return series.hasAnalyticStep() && series.analyticStep().value == step;
}

inline std::string_view StepName(const AnalyticEntity& series) {
    constexpr std::array kNames{"Default", "Available", "Start", "Watch"};
    return kNames.at(static_cast<std::size_t>(series.analyticStep().value));
}

/// Has the watch event sent in this pass.
inline void EndWatching(AnalyticEntity& series, std::string result) {
    series.ReplaceADSResult(std::move(result));
    series.isASDSendAnalyticEventWatch(true);
}

/// Begins a series on the entity of the request's type, which need not be the entity that carried the request.
/// At most one series begins in a pass.
class ADSAvailableEventsReactiveSystem final : public BatchReactiveSystem<AnalyticEntity> {
public:
    ADSAvailableEventsReactiveSystem(AnalyticContext& analytic, AdvContext& adv)
        : BatchReactiveSystem(analytic, Added(AnalyticMatcher::ADSStartSendAnalyticEvent())),
          _analytic(analytic),
          _adv(adv) {}

private:
    void ReactToAll(EntityBatch<AnalyticEntity> requests) override {
        for (const AnalyticEntity& request : requests) {
            AnalyticEntity* series = SeriesFor(request.aDSType().value);
            if (!series) continue;
            if (IsAtStep(*series, AnalyticStep::Default)) return Begin(*series, request);
            Dbg::LogGreen(fmt::format("{0} - ELSE", StepName(*series)));
        }
    }

    AnalyticEntity* SeriesFor(std::string_view type) const {
        if (type == "rewarded") return &AdReports::OfRewarded(_analytic);
        return type == "interstitial" ? &AdReports::OfInterstitial(_analytic) : nullptr;
    }

    void Begin(AnalyticEntity& series, const AnalyticEntity& request) const {
        series.ReplaceADSType(request.aDSType().value);
        series.ReplaceADSPlacement(request.aDSPlacement().value);
        series.ReplaceADSResult(Availability(series.isADSAnalyticInformationInterstition()));
        series.ReplaceInternetConnect(Service<Connectivity>().reachability != Reachability::NotReachable);
        series.isADSSendAnalyticEventAvailable(true);
    }

    /// The interstitial format speaks for both.
    const char* Availability(bool isInterstitial) const {
        using Advertisement::AdvState;
        const AdvEntity* format = _adv.advInterstitialEntity();
        if (!format || !format->hasAdvState()) return AdResult::kNotAvailable;
        switch (format->advState().value) {
            case AdvState::Ready:
                return AdResult::kSuccess;
            case AdvState::Failed:
            case AdvState::FailedDisplay:
                return AdResult::kNotAvailable;
            default:  // an interstitial that is not loaded, or already on screen, will not be shown: it has not started
                return isInterstitial ? AdResult::kNotAvailable : "";
        }
    }

    AnalyticContext& _analytic;
    AdvContext& _adv;
};

/// Ends a started series when the advertising service raises one flag. Of several in a pass, the last has its way.
class WatchResultSystem : public ReactiveSystem<AnalyticEntity> {
protected:
    WatchResultSystem(AnalyticContext& analytic, const Matcher<AnalyticEntity>& notice, const char* ofInterstitial,
                      const char* ofRewarded)
        : ReactiveSystem(analytic, Added(notice)), _ofInterstitial(ofInterstitial), _ofRewarded(ofRewarded) {}

private:
    bool Filter(const AnalyticEntity& series) const final {
        return series.hasADSType() && IsAtStep(series, AnalyticStep::Start);
    }

    void React(AnalyticEntity& series) final {
        const char* result = series.isADSAnalyticInformationReward() ? _ofRewarded : _ofInterstitial;
        EndWatching(series, result ? result : series.aDSResult().value);
    }

    // Null leaves the result as it is.
    const char* _ofInterstitial;
    const char* _ofRewarded;
};

struct ADSWatchEventsAdvFailedReactiveSystem final : WatchResultSystem {
    explicit ADSWatchEventsAdvFailedReactiveSystem(AnalyticContext& analytic)
        : WatchResultSystem(analytic, AnalyticMatcher::AdvFailed(), AdResult::kFailed, AdResult::kFailed) {}
};

struct ADSWatchEventsAdvCloseReactiveSystem final : WatchResultSystem {
    explicit ADSWatchEventsAdvCloseReactiveSystem(AnalyticContext& analytic)
        : WatchResultSystem(analytic, AnalyticMatcher::AdvClose(), AdResult::kWatched, AdResult::kCanceled) {}
};

struct ADSWatchEventsAdvOkReactiveSystem final : WatchResultSystem {
    explicit ADSWatchEventsAdvOkReactiveSystem(AnalyticContext& analytic)
        : WatchResultSystem(analytic, AnalyticMatcher::AdvOk(), nullptr, AdResult::kWatched) {}
};

struct ADSWatchEventsAdvFailedDisplayReactiveSystem final : WatchResultSystem {
    explicit ADSWatchEventsAdvFailedDisplayReactiveSystem(AnalyticContext& analytic)
        : WatchResultSystem(analytic, AnalyticMatcher::AdvFailedDisplay(), AdResult::kFailed, AdResult::kFailed) {}
};

/// The flag is never cleared, so only the first click of a run on each format is heard.
struct ADSWatchEventsAdvClickedReactiveSystem final : WatchResultSystem {
    explicit ADSWatchEventsAdvClickedReactiveSystem(AnalyticContext& analytic)
        : WatchResultSystem(analytic, AnalyticMatcher::AdvClicked(), AdResult::kClicked, AdResult::kClicked) {}
};

class ClearAllAdvEntityReactiveSystem final : public ReactiveSystem<AnalyticEntity> {
public:
    explicit ClearAllAdvEntityReactiveSystem(AnalyticContext& analytic)
        : ReactiveSystem(analytic, Added(AnalyticMatcher::ClearADSAnalyticEntity())) {}

private:
    bool Filter(const AnalyticEntity& series) const override { return series.hasADSType(); }

    void React(AnalyticEntity& series) override {
        series.RemoveADSType();
        series.RemoveADSPlacement();
        series.RemoveADSResult();
        series.RemoveInternetConnect();
        series.ReplaceAnalyticStep(AnalyticStep::Default);
    }
};

}  // namespace Core::Analytics
