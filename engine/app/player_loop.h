#pragma once

#include <sys/types.h>

#include <memory>
#include <set>
#include <string>

namespace Engine {

class Application;
class Window;

/// Runs the application in real time and shows it in the window, until that closes or the start fails; then quits it.
/// In the browser the call never returns, and both must outlive it.
void RunInWindow(Application& application, Window& window);

/// Runs the application in the window as `RunInWindow` does, and then ends it before the window; returns the exit
/// status, a failure where the start failed or the quit could not save. In the browser the loop keeps both, and the
/// call never returns.
int PlayInWindow(std::unique_ptr<Application> application, std::unique_ptr<Window> window);

/// Tells the player why the game cannot start, which the error stream has already been told: on the desktop in a box
/// in place of the window, while the page has its own way.
void TellRefusedStart(Window& window, const std::string& reason);

/// On the desktop, the processes that this one has started and that still run: one that has ended is not among them,
/// though it waits to be reaped.
std::set<pid_t> RunningChildren();

}  // namespace Engine
