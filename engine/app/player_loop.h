#pragma once

#include <memory>

namespace Engine {

class Application;
class Window;

/// Runs the application in real time and shows it in the window, until that closes or the start fails; then quits it.
/// In the browser the call never returns, and both must outlive it.
void RunInWindow(Application& application, Window& window);

/// Runs the application in the window as `RunInWindow` does, and then ends it before the window; returns the exit
/// status. In the browser the loop keeps both, and the call never returns.
int PlayInWindow(std::unique_ptr<Application> application, std::unique_ptr<Window> window);

}  // namespace Engine
