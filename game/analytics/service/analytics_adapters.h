#pragma once

// The adapters between `IAnalyticsService` and the clients of engine/services/.

#include <mutex>
#include <string_view>

#include "engine/app/log.h"
#include "engine/services/analytics_clients.h"
#include "game/analytics/service/i_analytics_service.h"

namespace Adapters::AppMetricaAnalytics {

/// The one adapter that reports events. Each is sent the moment it is reported.
class AppMetrica final : public Core::Analytics::IAppMetricaService {
public:
    /// Activates the client.
    AppMetrica();

    void Initialize(const Complete& complete, const Failed& failed) override;
    void ApplicationOnPause(bool pause) override;
    void GameLevelStart(const Parameters& event) override { Send("level_start", event, "Application was STARTED"); }
    void GameLevelFinish(const Parameters& event) override { Send("level_finish", event, "Application was CLOSED"); }
    void TutorialStageChanged(const Parameters& event) override { Send("tutorial", event); }
    void ADSAvailable(const Parameters& event) override { Send("video_ads_available", event); }
    void ADSStarted(const Parameters& event) override { Send("video_ads_started", event); }
    void ADSWatch(const Parameters& event) override { Send("video_ads_watch", event); }

private:
    static void HandleLog(Engine::LogLevel type, std::string_view condition);
    void Send(std::string_view name, const Parameters& event, std::string_view logLine = {});
    void SendEventsBuffer() { _metrica->SendEventsBuffer(); }

    std::mutex _syncRoot;
    Engine::AnalyticsClient* _metrica = nullptr;
    /// What the client was last told.
    bool _actualPauseStatus = false;
};

}  // namespace Adapters::AppMetricaAnalytics

namespace Adapters::AppsFlyerAnalytics {

class AppsFlyer final : public Core::Analytics::IAppsFlyerService {
public:
    /// Starts the attribution client.
    AppsFlyer();
};

}  // namespace Adapters::AppsFlyerAnalytics

namespace Adapters::FacebookAnalytics {

/// Reports that the application was opened, and no event.
class Facebook final : public Core::Analytics::IFacebookService {
public:
    void Initialize(const Complete& complete, const Failed& failed) override;

private:
    static void InitCallback();
    static void OnHide(bool /*isGameShown*/) {}
};

}  // namespace Adapters::FacebookAnalytics

namespace Adapters::FirebaseAnalytics {

/// A spare adapter that reports nothing.
class Firebase final : public Core::Analytics::IFirebaseService {};

/// Writes the start and the end of a level to the log.
class FirebaseAnalyticEvents {
public:
    static constexpr std::string_view EventGameStart = "Game_Start";
    static constexpr std::string_view EventGameEnd = "Game_End";
    static constexpr std::string_view ParameterGameLevel = "Game_Level";

    static void GameStart(int level) { Write(EventGameStart, level); }
    static void GameEnd(int level) { Write(EventGameEnd, level); }

private:
    static void Write(std::string_view event, int level);
    static void DebugOut(std::string_view message);
};

}  // namespace Adapters::FirebaseAnalytics

namespace Adapters::KestroAnalytics {

/// A spare adapter that writes the parameters of level events to the log, one a line.
class Kestro final : public Core::Analytics::IKestroService {
public:
    void GameLevelStart(const Parameters& event) override { Write(event); }
    void GameLevelFinish(const Parameters& event) override { Write(event); }

private:
    static void Write(const Parameters& event);
};

}  // namespace Adapters::KestroAnalytics
