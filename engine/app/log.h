#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/app/event.h"

namespace Engine {

enum class LogLevel { Info, Warning, Error };

/// The application's log. Messages may hold colour tags, which are left out of what goes to standard error.
namespace Log {

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

/// Raised for every message.
Event<LogLevel, std::string_view>& Received();
/// Errors logged by the running application.
int ErrorCount();
/// Messages below this level are not printed; listeners still get them.
void SetPrintLevel(LogLevel level);

}  // namespace Log

std::string WithoutColorTags(std::string_view text);

/// Runs a callback into game code. What it throws is logged as an error, and the frame goes on.
template <class Callback>
void Guarded(Callback&& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
}

}  // namespace Engine
