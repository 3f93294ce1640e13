#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// What the game's reporting adapters talk to. Each `Current()` gives the client that was provided for this run with
// `ProvideService`, or else a stand-in from which nothing leaves the machine.

/// Keys with their values, in the order in which they are reported.
using EventParameters = std::vector<std::pair<std::string, std::variant<int, bool, float, std::string>>>;

struct AnalyticsSettings {
    /// Never to be logged.
    std::string apiKey;
    std::uint32_t sessionTimeoutSeconds = 0;
    bool logs = false;
    bool firstActivationIsUpdate = false;
    /// While off, events are dropped.
    bool statisticsSending = false;
    bool locationTracking = false;

    bool operator==(const AnalyticsSettings&) const = default;
};

/// Takes events about play.
class AnalyticsClient {
public:
    static AnalyticsClient& Current();
    virtual ~AnalyticsClient() = default;

    virtual void Activate(const AnalyticsSettings& settings) = 0;
    virtual void PauseSession() = 0;
    virtual void ResumeSession() = 0;
    /// The event waits in a buffer until `SendEventsBuffer`.
    virtual void ReportEvent(std::string_view name, const EventParameters& parameters) = 0;
    virtual void SendEventsBuffer() = 0;
    virtual void ReportError(std::string_view message, std::string_view stackTrace) = 0;
    /// Drops the events that a start reported while its saves waited for it to stand, as what it would have done did
    /// not happen, and reports that it was refused, and why.
    virtual void ReportRefusedStart(std::string_view reason) = 0;
};

/// Is told of every start, so that it can tell where an install came from.
class AttributionClient {
public:
    static AttributionClient& Current();
    virtual ~AttributionClient() = default;

    virtual void SetDebug(bool isDebug) = 0;
    /// The key is never to be logged.
    virtual void Initialize(std::string_view developerKey, std::string_view appId) = 0;
    virtual void Start() = 0;
};

/// Is told when the application is opened.
class SocialClient {
public:
    static SocialClient& Current();
    virtual ~SocialClient() = default;

    virtual bool IsInitialized() const = 0;
    /// `onHide` hears when a screen of the client's covers the game (false) and uncovers it (true).
    virtual void Initialize(std::function<void()> onInitialized, std::function<void(bool isGameShown)> onHide) = 0;
    virtual void ActivateApp() = 0;
};

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

/// How the outside services are reached, as `Service<Connectivity>()`. The stand-ins are always at hand.
struct Connectivity {
    Reachability reachability = Reachability::ViaLocalAreaNetwork;
};

}  // namespace Engine
