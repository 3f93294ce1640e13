/*
 * Opens the game's SDL window with its OpenGL ES context, turns SDL's events into calls on the
 * application and the input state, and shows message boxes. Opening goes from video to window,
 * context and world layer, and closing takes them down the other way. Pumping events refreshes the
 * shared screen size first, as mouse and finger positions are scaled by it. A request to end comes
 * as a signal or an SDL event and lands in two flags: one for any close, one for a close that the
 * player cannot take back.
 */
#include "engine/app/window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <stdexcept>
#include <string_view>

#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/app/message_box.h"
#include "engine/app/service.h"
#include "engine/app/world_layer.h"
#include "engine/render/driver_leak_guard.h"

namespace Engine {
namespace {

constexpr int kLeastSide = 160;
/// Leaves room for the title bar, which the desktop's usable area does not.
constexpr float kMostOfDesktop = 0.94f;

/// A signal handler can reach nothing but a static, and a thread that watches for it reads it too.
std::atomic<bool> endSignalled = false;
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

/// Each asks the game to end as the system's own end does: a logout or a closed terminal as a plain request.
constexpr std::array kEndSignals = {SIGINT, SIGTERM, SIGHUP};

// Does no more than set the flag; PumpEvents and IsToldToEnd look at it later, outside the
// handler.
void OnEndSignal(int /*signal*/) {
    endSignalled = true;
}

void HandleEndSignals(void (*handler)(int)) {
    for (const int signal : kEndSignals) std::signal(signal, handler);
}

// SDL's message is copied into the exception here, before the constructor's clean-up calls SDL
// again and could change it.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

/// Whether the video driver shows nothing, as asked.
bool StartVideo() {
    // Set before SDL_Init, which would otherwise turn SIGINT and SIGTERM into SDL_QUIT: a close
    // that StayOpen can take back.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL can make up mouse events from touches, and touches from the mouse. With both off, one
    // press does not come through OnMouse and OnFinger alike.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that brings the window to the front counts as a click in the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // EGL reports a missing driver to us; GLX would end the process with an X protocol error.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("No display was found");

    // Left without a display, SDL falls back on drivers that show nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* askedFor = SDL_getenv("SDL_VIDEODRIVER");
    // A driver that shows nothing is accepted only if the variable names that very one: "dummy"
    // asked for and found opens an unseen window, while "offscreen" found with the variable unset
    // throws.
    if ((driver == "offscreen" || driver == "dummy") && !(askedFor && driver == askedFor)) {
        throw std::runtime_error("No display was found: DISPLAY or WAYLAND_DISPLAY must name a running desktop");
    }
    return driver == "offscreen" || driver == "dummy";
}

// Both sides shrink by one factor and never grow. For 1600 by 900 on a usable 1280 by 1000, the
// room is 0.8, times 0.94 is 0.752, which gives 1203 by 676 with the fractions cut off. 1280 by
// 720 on 1920 by 1040 stays as it is. If the usable area cannot be read, the size is kept.
Screen FittedToDesktop(Screen size) {
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return size;
    const float room =
        std::min(static_cast<float>(desktop.w) / size.Size().x, static_cast<float>(desktop.h) / size.Size().y);
    const Vector2 fitted = size.Size() * std::min(1.0f, room * kMostOfDesktop);
    return {static_cast<int>(fitted.x), static_cast<int>(fitted.y)};
}

/// From shares of the window, counted from its top left, to the game's pixels.
Vector2 ToPixels(float across, float down) {
    // The game counts y from the bottom, so the share is turned over: with 800 by 600 pixels,
    // (0.25, 0.1) becomes (200, 540).
    const Vector2 size = Service<Screen>().Size();
    return {across * size.x, (1 - down) * size.y};
}

}  // namespace

Window::Window(const WindowOptions& options) {
    // Cleared before the handlers are set: a signal left from an earlier window does not close
    // this one, and one that comes during opening is kept.
    endSignalled = false;
    HandleEndSignals(OnEndSignal);
    try {
        Open(options);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so what Open had
        // finished is taken down here.
        Close();
        throw;
    }
}

Window::~Window() {
    Close();
}

void Window::Open(const WindowOptions& options) {
    // Has a name so that it lives until Open returns or throws; an unnamed one would be gone by
    // the next line.
    [[maybe_unused]] const DriverLeakGuard guard;
    _unseen = StartVideo();
    // SDL takes these attributes only once video has started, and reads them when the window and
    // context are made, so they must stay between the two.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // only finished pictures are copied into the window
    // Over a layer of the world's own, the interface leaves clear what it does not cover.
    if (WorldLayer::Exists()) SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    const Screen size = options.fitDesktop ? FittedToDesktop(options.size) : options.size;
    // High DPI lets the picture have more pixels than the window has units, so PixelSize and
    // Density must not take one for the other.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, flags);
    if (!_window) Fail("No window with OpenGL ES could be opened");
    // A window that opens smaller than the least side may keep its size: 120 by 400 gets a minimum
    // of 120 by 160.
    SDL_SetWindowMinimumSize(_window, std::min(kLeastSide, size.width), std::min(kLeastSide, size.height));
    _context = SDL_GL_CreateContext(_window);
    if (!_context) Fail("The graphics driver does not offer OpenGL ES 3.0");
    // Makes Swap wait for the display's refresh. A driver may refuse, and the window opens all the
    // same.
    SDL_GL_SetSwapInterval(1);
    // Comes last because the layer notes the current context as the window's own, and creating
    // that context has just made it current.
    _worldLayer = std::make_unique<WorldLayer>();
}

// Also runs after an Open that stopped halfway, so each part may be missing. The layer goes first,
// as its destructor makes the window's context current again, which must still exist then.
void Window::Close() {
    _worldLayer.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
    // Put back last, so that a signal during the clean-up only sets the flag and does not cut it
    // short.
    HandleEndSignals(SIG_DFL);
}

// Each side is at least 1, even where SDL reports 0, so that the size can be divided by.
Screen Window::PixelSize() const {
    Screen size;
    SDL_GL_GetDrawableSize(_window, &size.width, &size.height);
    return {std::max(size.width, 1), std::max(size.height, 1)};
}

// The width stands for both sides: 2560 pixels across 1280 units give 2.
float Window::Density() const {
    int width = 0;
    SDL_GetWindowSize(_window, &width, nullptr);
    return static_cast<float>(PixelSize().width) / static_cast<float>(std::max(width, 1));
}

void Window::Swap() const {
    SDL_GL_SwapWindow(_window);
}

bool Window::HasWorldLayer() const {
    return _worldLayer && _worldLayer->IsOpen();
}

// Call it only while HasWorldLayer is true. In the browser a layer that failed to open has context
// 0, and making that current leaves no context current.
void Window::UseWorldLayer(Screen size) const {
    _worldLayer->Use(size);
}

void Window::UseInterfaceLayer() const {
    _worldLayer->UseInterface();
}

bool Window::IsWorldLayerLost() const {
    return _worldLayer && _worldLayer->IsLost();
}

bool Window::IsInterfaceLost() const {
    return _worldLayer && _worldLayer->IsInterfaceLost();
}

int Window::WorldLayerLosses() const {
    return _worldLayer ? _worldLayer->Losses() : 0;
}

int Window::InterfaceLosses() const {
    return _worldLayer ? _worldLayer->InterfaceLosses() : 0;
}

void Window::PumpEvents(Application& application) {
    // Gathers the system's news before the size is read, so that a resize is already known when
    // the positions below are scaled.
    SDL_PumpEvents();
    Service<Screen>() = PixelSize();
    // Once set, _toldToEnd is not cleared again, and StayOpen copies it into _closing, so the
    // player's wish to stay cannot undo the system's end.
    _toldToEnd = _toldToEnd || endSignalled;
    _closing = _closing || _toldToEnd;
    InputState& input = Service<InputState>();
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        switch (event.type) {
            case SDL_QUIT:
                // Leaves _toldToEnd alone, so this close may still be taken back.
                _closing = true;
                break;
            case SDL_APP_TERMINATING:
                _closing = _toldToEnd = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                SetVisible(event.type == SDL_APP_DIDENTERFOREGROUND, application);
                break;
            case SDL_WINDOWEVENT:
                OnWindowEvent(event.window.event, application);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
                OnMouse(event);
                break;
            case SDL_MOUSEWHEEL:
                // The precise value keeps the fractions of a notch that smooth wheels report.
                input.TurnWheel(event.wheel.preciseY);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                OnFinger(event);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // The name follows the keyboard's layout, not the key's place. A held key repeats
                // SDL_KEYDOWN, so several downs may come before one up.
                input.KeyChange(SDL_GetKeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT:
                input.Type(event.text.text);
                break;
            default:
                break;
        }
    }
}

bool Window::IsToldToEnd() const {
    // Reads the signal's flag too, as it may have been set since the last PumpEvents.
    return _toldToEnd || endSignalled;
}

bool Window::AskToClose(const MessageBoxText& box) const {
    if (_unseen) return true;
    enum Choice { kKeepPlaying, kQuit };
    // Escape and Return both keep playing, so that a hasty key press loses nothing.
    const std::array<SDL_MessageBoxButtonData, 2> buttons{{
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kKeepPlaying,
         "Keep playing"},
        {0, kQuit, "Quit anyway"},
    }};
    const SDL_MessageBoxData data{.flags = SDL_MESSAGEBOX_WARNING,
                                  .window = _window,
                                  .title = box.title.c_str(),
                                  .message = box.text.c_str(),
                                  .numbuttons = static_cast<int>(buttons.size()),
                                  .buttons = buttons.data(),
                                  .colorScheme = nullptr};
    // SDL gives -1 when the box goes away without a button, so only a clear choice to keep playing
    // returns false.
    int choice = kQuit;
    if (SDL_ShowMessageBox(&data, &choice) != 0) return true;
    return choice != kKeepPlaying;
}

// For the very end of the game: neither the signal handlers nor the window are put back
// afterwards.
void Window::Tell(const MessageBoxText& box) {
    if (_unseen) return;
    // The box stands alone, as the window behind it would show nothing. The game is ending, so a signal ends it at
    // once.
    HandleEndSignals(SIG_DFL);
    SDL_HideWindow(_window);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, box.title.c_str(), box.text.c_str(), _window);
}

void Window::OnWindowEvent(int event, Application& application) {
    switch (event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return application.SetFocus(event == SDL_WINDOWEVENT_FOCUS_GAINED);
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            return SetVisible(false, application);
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return SetVisible(true, application);
        default:
            return;
    }
}

void Window::SetVisible(bool visible, Application& application) {
    // Kept up to date even when the loop does the pausing, as IsVisible is still asked then.
    _visible = visible;
    if (_pausesGame) application.SetPaused(!visible);
}

void Window::OnMouse(const SDL_Event& event) const {
    // The mouse acts as a finger too, so it is left out while real fingers are down.
    if (!_fingers.empty()) return;
    const bool moved = event.type == SDL_MOUSEMOTION;
    if (!moved && event.button.button != SDL_BUTTON_LEFT) return;

    // Mouse positions come in the window's units, not in pixels: 400 of 800 units is a share of
    // 0.5, which is pixel 800 of 1600.
    Screen window;
    SDL_GetWindowSize(_window, &window.width, &window.height);
    const auto x = static_cast<float>(moved ? event.motion.x : event.button.x);
    const auto y = static_cast<float>(moved ? event.motion.y : event.button.y);
    const Vector2 position = ToPixels(x / window.Size().x, y / window.Size().y);
    InputState& input = Service<InputState>();
    // Moves are passed on whether or not a button is held.
    if (moved) return input.FingerMove(position);
    if (event.type == SDL_MOUSEBUTTONDOWN) return input.FingerDown(position);
    input.FingerUp(position);
}

void Window::OnFinger(const SDL_Event& event) {
    // A laptop's touchpad reports fingers too, but moves the mouse with them.
    const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(event.tfinger.touchId);
    if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) return;

    const Vector2 position = ToPixels(event.tfinger.x, event.tfinger.y);
    InputState& input = Service<InputState>();
    if (event.type == SDL_FINGERDOWN) {
        int number = 0;
        // Holds `number` by reference, so each step of the loop tests the next one. The finger
        // gets the lowest free number: with 0 and 2 down, the new one is 1.
        const auto isTaken = [&](const auto& finger) { return finger.second == number; };
        while (std::any_of(_fingers.begin(), _fingers.end(), isTaken)) ++number;
        _fingers[event.tfinger.fingerId] = number;
        return input.FingerDown(position, number);
    }
    const auto finger = _fingers.find(event.tfinger.fingerId);
    // A finger whose press was not taken in has no number, so its moves and its lift are dropped.
    if (finger == _fingers.end()) return;
    if (event.type == SDL_FINGERMOTION) return input.FingerMove(position, finger->second);
    input.FingerUp(position, finger->second);
    // Erased only after FingerUp has read the number through this iterator; from then on the
    // number is free again.
    _fingers.erase(finger);
}

}  // namespace Engine
