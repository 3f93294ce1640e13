#pragma once

namespace Engine {

class Application;
class Window;

/// Runs the application in real time and shows it in the window, until that closes or the start fails; then quits it.
void RunInWindow(Application& application, Window& window);

}  // namespace Engine
