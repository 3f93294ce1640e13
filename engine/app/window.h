#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/app/screen.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

class Application;
struct MessageBoxText;
class WorldLayer;

struct WindowOptions {
    std::string title;
    /// In the desktop's units, which a dense display fills with more pixels.
    Screen size;
    /// Makes the window smaller, in the same shape, if the desktop is.
    bool fitDesktop = true;
    bool fullscreen = false;
};

/// The player's window, with an OpenGL ES 3.0 context that is current for as long as it lives: the world layer's, where
/// it has one.
class Window {
public:
    /// Throws, saying what is missing, without a display or a graphics driver.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Screen PixelSize() const;
    /// Pixels along each of the desktop's units (a browser's CSS pixels): more than 1 on a dense screen.
    float Density() const;
    /// Hands everything that happened since the last call to the application and its input.
    void PumpEvents(Application& application);
    /// Shows what has been drawn.
    void Swap() const;

    /// Whether the world is shown in a layer of its own beneath the window's picture, stretched over the screen by the
    /// platform: so in the browser. The world's context is current then, but while the interface is drawn.
    bool HasWorldLayer() const;
    /// Makes the world layer's context current, with a picture of that many pixels.
    void UseWorldLayer(Screen size) const;
    /// Makes the window's own context current, for the interface over the world's layer.
    void UseInterfaceLayer() const;
    /// Whether the driver has taken away the world layer's context, or the window's own, and not yet given it back.
    /// Everything made in it is gone then, and whatever is drawn into it does not show.
    bool IsWorldLayerLost() const;
    bool IsInterfaceLost() const;
    /// How often the driver has taken away each so far, given back or not: a short loss may be over before anyone
    /// looks, and everything made in the context is gone all the same.
    int WorldLayerLosses() const;
    int InterfaceLosses() const;

    bool IsVisible() const { return _visible; }
    /// The loop pauses the game itself, for more than the window's being hidden, as the browser's does: the window
    /// then only follows whether it is shown.
    void LeavePauseToLoop() { _pausesGame = false; }
    /// The window was closed, or the process was told to end.
    bool WantsToClose() const { return _closing; }
    /// Whether the close came from the system, which waits for no answer: a signal, or the system's own end. A signal
    /// counts from the moment it comes, while the window is asking too, and may be asked from any thread.
    bool IsToldToEnd() const;
    /// Takes back a close that the player asked for.
    void StayOpen() { _closing = _toldToEnd; }

    /// Asks in a box over the window whether to close though the box says what that loses: true to close. A window
    /// that has no display to be seen on, or cannot ask, closes, as it does when the box is ended from outside.
    bool AskToClose(const MessageBoxText& box) const;
    /// Shows the box in place of the window, and waits until the player has read it; not where there is no display.
    void Tell(const MessageBoxText& box);

private:
    void Open(const WindowOptions& options);
    void Close();
    void OnWindowEvent(int event, Application& application);
    void OnMouse(const SDL_Event& event) const;
    void OnFinger(const SDL_Event& event);
    void SetVisible(bool visible, Application& application);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<WorldLayer> _worldLayer;
    /// The number that the game knows each finger by, under the system's own.
    std::map<std::int64_t, int> _fingers;
    bool _visible = true;
    /// Whether the window pauses the game while it is hidden.
    bool _pausesGame = true;
    bool _closing = false;
    bool _toldToEnd = false;
    /// Its driver shows nothing, as a test's does.
    bool _unseen = false;
};

}  // namespace Engine
