/*
 * Turns each reported event into one line of JSON held in memory, and appends the held lines to a
 * file when they are sent. Nothing is held until activation has found both the player's setting
 * and a folder. A send empties the buffer first and then passes its lines to Append, which looks
 * at the disk's room, renames a full file and writes. A refused start puts its own event in place
 * of the held ones and sends it without waiting.
 */
#include "engine/services/local_analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <fmt/format.h>
#include <cerrno>
#include <cstring>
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
    // A braced list of pairs that each begin with a string becomes an object, and the ordered type
    // keeps "event" before "parameters".
    const Json event{{"event", name}, {"parameters", std::move(members)}};
    // The indent of -1 keeps the event on one line, and line breaks inside strings are escaped, so
    // that a newline only ever ends an event. Bytes that are not valid UTF-8 are replaced, where
    // the default handler would throw.
    _buffer += event.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

void LocalAnalytics::SendEventsBuffer() {
    if (_buffer.empty() || (_waits && _waits())) return;
    // The buffer is emptied before the write, so refused lines do not pile up for the next send.
    const std::string refusal = Append(std::exchange(_buffer, {}));
    // The flag is set only when there is a refusal, since a successful write leaves the condition
    // at its first half.
    if (refusal.empty() || std::exchange(_warned, true)) return;
    Log::Warning(fmt::format("Cannot write {}: {}", (_folder / kFileName).string(), refusal));
}

void LocalAnalytics::ReportRefusedStart(std::string_view reason) {
    _buffer.clear();
    ReportEvent("start_refused", {{"reason", std::string(reason)}});
    // The wait is dropped for good, or the send below could return with the event still held.
    _waits = {};
    SendEventsBuffer();
}

std::string LocalAnalytics::Append(const std::string& lines) const {
    namespace fs = std::filesystem;
    const fs::path path = _folder / kFileName;
    struct statvfs disk {};
    // A disk that cannot be asked is not refused here. With 300 KiB free and 50 KiB of lines, 300
    // is less than 256 + 50, and nothing is written.
    if (statvfs(_folder.c_str(), &disk) == 0 &&
        static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize < kRoomLeft + lines.size()) {
        return "the disk is nearly full, and what room it has is kept for the saved game";
    }
    std::error_code error;
    // The size is judged with the new lines: 500 KiB and 20 more pass the 512, so the file is
    // renamed first. Lines larger than the limit by themselves still go whole into the new file.
    if (fs::is_regular_file(path, error) && fs::file_size(path, error) + lines.size() > kMaxFileBytes) {
        fs::rename(path, _folder / kOlderFileName, error);
        if (error) return error.message();
    }
    // Never waits: a named pipe with no reader, say, is refused at once, and so is anything but a plain file.
    const int file = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (file < 0) return std::strerror(errno);
    struct stat status {};
    std::string refusal;
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) refusal = "it is not a plain file";
    // A write may take only part of the lines, and the next one goes on from there.
    for (std::size_t written = 0; refusal.empty() && written < lines.size();) {
        const ssize_t count = write(file, lines.data() + written, lines.size() - written);
        if (count < 0) refusal = std::strerror(errno);
        written += count > 0 ? static_cast<std::size_t>(count) : 0;
    }
    close(file);
    return refusal;
}

}  // namespace Engine
