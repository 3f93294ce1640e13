#pragma once

#include <functional>
#include <string>

#include "game/analytics/event_game_level_parameters.h"

namespace Core::Analytics {

/// Where events about play go. An adapter overrides the operations that its service has a use for.
class IAnalyticsService {
public:
    using Parameters = Adapters::EventGameLevelParameters;
    using Complete = std::function<void()>;
    using Failed = std::function<void(const std::string& reason)>;

    virtual ~IAnalyticsService() = default;

    /// Either callback may be empty.
    virtual void Initialize(const Complete& complete, const Failed& /*failed*/) {
        if (complete) complete();
    }
    virtual void ApplicationOnFocus(bool /*focus*/) {}
    virtual void ApplicationOnPause(bool /*pause*/) {}
    virtual void GameLevelStart(const Parameters& /*eventGameLevelParameters*/) {}
    virtual void GameLevelFinish(const Parameters& /*eventGameLevelParameters*/) {}
    virtual void TutorialStageChanged(const Parameters& /*eventGameLevelParameters*/) {}
    virtual void TechnicalStepChanged(const Parameters& /*eventGameLevelParameters*/) {}
    virtual void ADSAvailable(const Parameters& /*eventGameLevelParameters*/) {}
    virtual void ADSStarted(const Parameters& /*eventGameLevelParameters*/) {}
    virtual void ADSWatch(const Parameters& /*eventGameLevelParameters*/) {}
};

class IAppMetricaService : public IAnalyticsService {};
class IFacebookService : public IAnalyticsService {};
class IFirebaseService : public IAnalyticsService {};
class IKestroService : public IAnalyticsService {};

/// Install attribution takes no events: making the adapter is all there is to it.
class IAppsFlyerService {
public:
    virtual ~IAppsFlyerService() = default;
};

}  // namespace Core::Analytics
