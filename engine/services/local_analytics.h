#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/services/analytics_clients.h"

namespace Engine {

/// Writes each event as one line of a file in the save folder: `{"event":"level_start","parameters":{...}}`.
class LocalAnalytics final : public AnalyticsClient {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    /// What a full file is renamed to, in place of the one before it.
    static constexpr std::string_view kOlderFileName = "analytics.old.jsonl";
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{512} * 1024;
    /// Events are not written while the disk has less room than this, which is left for the saved game.
    static constexpr std::uintmax_t kRoomLeft = std::uintmax_t{256} * 1024;

    /// With an empty folder nothing is written. While `waits` holds, the events wait with the saves of a start that
    /// does not stand yet.
    explicit LocalAnalytics(std::filesystem::path folder, std::function<bool()> waits = {})
        : _folder(std::move(folder)), _waits(std::move(waits)) {}

    void Activate(const AnalyticsSettings& settings) override;
    void ReportEvent(std::string_view name, const EventParameters& parameters) override;
    /// Events that cannot be written are lost, with one warning a run. Writing never waits: a path that is not a plain
    /// file is refused.
    void SendEventsBuffer() override;

    // The file holds events only; errors are in the log already.
    void PauseSession() override {}
    void ResumeSession() override {}
    void ReportError(std::string_view /*message*/, std::string_view /*stackTrace*/) override {}
    /// `{"event":"start_refused","parameters":{"reason":"..."}}` in place of what the start reported.
    void ReportRefusedStart(std::string_view reason) override;

private:
    /// Gives why the lines could not be written, or nothing.
    std::string Append(const std::string& lines) const;

    std::filesystem::path _folder;
    std::function<bool()> _waits;
    std::string _buffer;
    bool _recording = false;
    bool _warned = false;
};

}  // namespace Engine
