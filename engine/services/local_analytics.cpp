#include "engine/services/local_analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/log.h"

namespace Engine {

void LocalAnalytics::Activate(const AnalyticsSettings& settings) {
    _recording = settings.statisticsSending && !_folder.empty();
}

void LocalAnalytics::ReportEvent(std::string_view name, const EventParameters& parameters) {
    if (!_recording) return;
    using Json = nlohmann::ordered_json;
    Json members = Json::object();
    for (const auto& [key, value] : parameters) {
        members[key] = std::visit([](const auto& held) { return Json(held); }, value);
    }
    const Json event{{"event", name}, {"parameters", std::move(members)}};
    _buffer += event.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

void LocalAnalytics::SendEventsBuffer() {
    if (_buffer.empty() || Append(std::exchange(_buffer, {}))) return;
    if (!std::exchange(_warned, true)) Log::Warning("Cannot write " + (_folder / kFileName).string());
}

bool LocalAnalytics::Append(const std::string& lines) const {
    const std::filesystem::path path = _folder / kFileName;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size + lines.size() > kMaxFileBytes) {
        std::filesystem::rename(path, _folder / kOlderFileName, error);
        if (error) return false;
    }
    std::ofstream file(path, std::ios::app | std::ios::binary);
    return static_cast<bool>(file << lines << std::flush);
}

}  // namespace Engine
