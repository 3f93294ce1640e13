#pragma once

#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"

/// The game's way into the log and the debug drawer. A message is wrapped in a colour tag, so that its kind can be
/// told at a glance in the console.
namespace Dbg {

/// A little warmer than pure yellow.
inline constexpr Engine::Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f};

void Log(std::string_view message, Engine::Color style = Engine::Color::White());
void LogWarning(std::string_view message, Engine::Color style = kYellow);
void LogError(std::string_view message, Engine::Color style = Engine::Color::Red());

void LogYellow(std::string_view message);
void LogGreen(std::string_view message);
void LogCyan(std::string_view message);
void LogMagenta(std::string_view message);

/// Writes the message, uncoloured, after the number of the frame.
void LogFrameCount(std::string_view message);

// A duration is in seconds; 0 is this frame only.
void DrawLine(Engine::Vector3 start, Engine::Vector3 end);
/// Lasts for one frame time.
void DrawLine(Engine::Vector3 start, Engine::Vector3 end, Engine::Color color);
void DrawLine(Engine::Vector3 start, Engine::Vector3 end, Engine::Color color, float duration);
void DrawRay(Engine::Vector3 start, Engine::Vector3 dir, Engine::Color color = Engine::Color::White(),
             float duration = 0.0f);

}  // namespace Dbg
