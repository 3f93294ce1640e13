#include "engine/services/analytics_clients.h"

#include "engine/app/application.h"
#include "engine/app/scheduler.h"
#include "engine/app/service.h"
#include "engine/services/local_analytics.h"

namespace Engine {
namespace {

class LocalAttribution final : public AttributionClient {
public:
    void SetDebug(bool /*isDebug*/) override {}
    void Initialize(std::string_view /*developerKey*/, std::string_view /*appId*/) override {}
    void Start() override {}
};

class LocalSocial final : public SocialClient {
public:
    bool IsInitialized() const override { return _initialized; }

    void Initialize(std::function<void()> onInitialized, std::function<void(bool)> /*onHide*/) override {
        _initialized = true;
        // The callback runs a frame later, not inside this call, though `IsInitialized` is already
        // true by then.
        Service<Scheduler>().NextFrame(std::move(onInitialized));
    }

    void ActivateApp() override {}

private:
    bool _initialized = false;
};

template <class Client, class StandIn, class... Args>
Client& ProvidedOr(const Args&... args) {
    if (Client* provided = FindService<Client>()) return *provided;
    return ProvideService<Client>(std::make_unique<StandIn>(args...));
}

}  // namespace

AnalyticsClient& AnalyticsClient::Current() {
    // These arguments are evaluated before the lookup, so a current `Application` is needed even
    // when a client was provided. The lambda asks about the saves each time it is called.
    return ProvidedOr<AnalyticsClient, LocalAnalytics>(Application::Current().Options().saveFolder,
                                                       [] { return Application::Current().SavesWait(); });
}

AttributionClient& AttributionClient::Current() {
    return ProvidedOr<AttributionClient, LocalAttribution>();
}

SocialClient& SocialClient::Current() {
    return ProvidedOr<SocialClient, LocalSocial>();
}

}  // namespace Engine
