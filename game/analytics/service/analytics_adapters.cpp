/*
 * Connects the game's analytics interface to the client libraries. AppMetrica is activated in its
 * constructor and then passes on events and pauses, AppsFlyer starts entirely in its constructor,
 * and Facebook starts in Initialize, if need be through a callback. The Firebase and Kestro
 * adapters only write text to the log here.
 */
#include "game/analytics/service/analytics_adapters.h"

#include <exception>

#include "game/analytics/service/analytics_config.h"
#include "game/core/prelude.h"

namespace Adapters::AppMetricaAnalytics {

AppMetrica::AppMetrica() {
    const auto& config = ConfigsCatalogsManager::GetConfig<AppMetricaConfig>();
    // HandleLog is registered without an object and before _metrica is set, which is why it asks
    // for the current client itself.
    if (config.ExceptionsReporting()) Log::Received().Add(HandleLog);
    {
        const std::scoped_lock lock(_syncRoot);
        _metrica = &AnalyticsClient::Current();
    }
    // Location tracking is off whatever the configuration says; the other settings come from it.
    _metrica->Activate({.apiKey = config.ApiKey(),
                        .sessionTimeoutSeconds = config.SessionTimeoutSec(),
                        .logs = config.Logs(),
                        .firstActivationIsUpdate = config.HandleFirstActivationAsUpdate(),
                        .statisticsSending = config.StatisticsSending(),
                        .locationTracking = false});
}

void AppMetrica::Initialize(const Complete& complete, const Failed& /*failed*/) {
    _metrica->ResumeSession();
    if (complete) complete();
}

void AppMetrica::ApplicationOnPause(bool pause) {
    // Stores the new state and compares the old one in a single step, so a repeated notice does
    // nothing: true, true, false on a running session gives one pause and one resume.
    if (std::exchange(_actualPauseStatus, pause) == pause) return;
    if (pause) {
        _metrica->PauseSession();
    } else {
        _metrica->ResumeSession();
    }
}

void AppMetrica::HandleLog(LogLevel type, std::string_view condition) {
    // An exception is logged from inside its handler, which tells it from a plain error. It carries no stack trace.
    if (type == LogLevel::Error && std::current_exception()) AnalyticsClient::Current().ReportError(condition, "");
}

void AppMetrica::Send(std::string_view name, const Parameters& event, std::string_view logLine) {
    _metrica->ReportEvent(name, event.Parameters);
    if (!logLine.empty()) Log::Info(logLine);
    SendEventsBuffer();
}

}  // namespace Adapters::AppMetricaAnalytics

namespace Adapters::AppsFlyerAnalytics {

AppsFlyer::AppsFlyer() {
    const auto& config = ConfigsCatalogsManager::GetConfig<AppsFlyerConfig>();
    AttributionClient& client = AttributionClient::Current();
    client.SetDebug(config.IsDebug());
    // The keys have to be set before Start, which begins the work with them.
    client.Initialize(config.DevKey(), config.AppID());
    client.Start();
}

}  // namespace Adapters::AppsFlyerAnalytics

namespace Adapters::FacebookAnalytics {

void Facebook::Initialize(const Complete& complete, const Failed& /*failed*/) {
    SocialClient& client = SocialClient::Current();
    if (client.IsInitialized()) {
        client.ActivateApp();
    } else {
        // Activation waits for InitCallback in this branch, yet `complete` below is called at
        // once, so it does not mean that the client is ready.
        client.Initialize(InitCallback, OnHide);
    }
    if (complete) complete();
}

void Facebook::InitCallback() {
    SocialClient& client = SocialClient::Current();
    if (client.IsInitialized()) client.ActivateApp();
}

}  // namespace Adapters::FacebookAnalytics

namespace Adapters::FirebaseAnalytics {

void FirebaseAnalyticEvents::Write(std::string_view event, int level) {
    DebugOut(fmt::format("Event [{0}] Parameter {1}=[{2}]", event, ParameterGameLevel, level));
}

void FirebaseAnalyticEvents::DebugOut(std::string_view message) {
    Log::Info(fmt::format("<color=orange>FirebaseAnalyticEvents.{}</color>", message));
}

}  // namespace Adapters::FirebaseAnalytics

namespace Adapters::KestroAnalytics {
namespace {

std::string TextOf(const EventGameLevelParameters::Value& value) {
    // Booleans are taken out first because fmt would write them in lower case.
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    return std::visit([](const auto& held) { return fmt::to_string(held); }, value);
}

}  // namespace

void Kestro::Write(const Parameters& event) {
    std::string text;
    for (const auto& [key, value] : event.Parameters) {
        // The line break goes before each pair but the first, so the text neither starts nor ends
        // with one. An event without parameters logs an empty text.
        text += fmt::format("{}{}={}", text.empty() ? "" : "\n", key, TextOf(value));
    }
    Log::Info(text);
}

}  // namespace Adapters::KestroAnalytics
