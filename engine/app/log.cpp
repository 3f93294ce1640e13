/*
 * Prints a message to standard error if its level reaches the print level, then hands it to the
 * listeners whatever its level. The public functions share one LogState through Service. Printed
 * lines carry the prefix and lose the colour tags, while listeners get the message as it came.
 */
#include "engine/app/log.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/app/service.h"

namespace Engine {
namespace {

struct LogState {
    void OnApplicationEnd() { received.Clear(); }

    Event<LogLevel, std::string_view> received;
    LogLevel printLevel = LogLevel::Info;
    int errorCount = 0;
    bool notifying = false;
};

void Write(LogLevel level, std::string_view prefix, std::string_view message) {
    LogState& log = Service<LogState>();
    if (level >= log.printLevel) std::fputs(fmt::format("{}{}\n", prefix, WithoutColorTags(message)).c_str(), stderr);
    if (log.notifying) return;  // a listener that logs must not hear itself
    log.notifying = true;
    // When a listener throws a standard exception, Guarded logs it while notifying is still set,
    // so that error is printed and counted but not delivered, and the flag is cleared afterwards.
    Guarded([&] { log.received(level, message); });
    log.notifying = false;
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, "", message);
}

void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, "warning: ", message);
}

void Log::Error(std::string_view message) {
    // Counted before Write, so a listener that reads the count finds this error included.
    ++Service<LogState>().errorCount;
    Write(LogLevel::Error, "error: ", message);
}

Event<LogLevel, std::string_view>& Log::Received() {
    return Service<LogState>().received;
}

int Log::ErrorCount() {
    return Service<LogState>().errorCount;
}

void Log::SetPrintLevel(LogLevel level) {
    Service<LogState>().printLevel = level;
}

std::string WithoutColorTags(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        const bool atTag = text.starts_with("<color=") || text.starts_with("</color>");
        // A tag without its '>' is kept as plain text, character by character;
        // "<color=red>Hi</color>" becomes "Hi".
        const std::size_t tagEnd = atTag ? text.find('>') : std::string_view::npos;
        if (tagEnd == std::string_view::npos) plain += text.front();
        text.remove_prefix(tagEnd == std::string_view::npos ? 1 : tagEnd + 1);
    }
    return plain;
}

}  // namespace Engine
