/*
 * Writes coloured log lines and draws debug lines and rays. The log functions wrap the message in
 * a colour tag and pass it to the engine's log at their level, and the functions named after
 * colours go through Log. The drawing functions end in the DebugDraw service, with shorter forms
 * that fill in colour or duration.
 */
#include "game/core/dbg.h"

#include <fmt/format.h>

#include "engine/app/debug_draw.h"
#include "engine/app/log.h"
#include "engine/app/time.h"
#include "game/core/engine_names.h"

namespace Dbg {
namespace {

constexpr Color kCyan{0.0f, 1.0f, 1.0f};
constexpr Color kMagenta{1.0f, 0.0f, 1.0f};

// The message goes in unchanged, so tags that it already contains stay in the line.
std::string Tagged(std::string_view message, Color style) {
    return fmt::format("<color=#{}>{}</color>", style.ToHex(), message);
}

}  // namespace

void Log(std::string_view message, Color style) {
    Engine::Log::Info(Tagged(message, style));
}

void LogWarning(std::string_view message, Color style) {
    Engine::Log::Warning(Tagged(message, style));
}

void LogError(std::string_view message, Color style) {
    Engine::Log::Error(Tagged(message, style));
}

void LogYellow(std::string_view message) {
    Log(message, kYellow);
}

void LogGreen(std::string_view message) {
    Log(message, Color::Green());
}

void LogCyan(std::string_view message) {
    Log(message, kCyan);
}

void LogMagenta(std::string_view message) {
    Log(message, kMagenta);
}

void LogFrameCount(std::string_view message) {
    // This line gets no colour tag; in frame 120, "Hit" becomes "[120]   Hit".
    Engine::Log::Info(fmt::format("[{0}]   {1}", Time::FrameCount(), message));
}

void DrawLine(Vector3 start, Vector3 end) {
    // Four arguments pick the full overload, so this does not call itself. The duration here is
    // zero.
    DrawLine(start, end, Color::White(), 0.0f);
}

void DrawLine(Vector3 start, Vector3 end, Color color) {
    // The duration is the current frame's time, so a line meant to stay has to be drawn again each
    // frame.
    DrawLine(start, end, color, Time::DeltaTime());
}

void DrawLine(Vector3 start, Vector3 end, Color color, float duration) {
    Service<DebugDraw>().Line(start, end, color, duration);
}

void DrawRay(Vector3 start, Vector3 dir, Color color, float duration) {
    Service<DebugDraw>().Ray(start, dir, color, duration);
}

}  // namespace Dbg
