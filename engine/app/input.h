#pragma once

#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/touch_phase.h"
#include "engine/math/vector.h"

namespace Engine {

struct Touch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    /// Pixels from the bottom left.
    Vector2 position;
    /// The way moved since the last frame.
    Vector2 delta;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// Keys go by the names that SDL gives them: "A", "Return", "Left Shift", "`".
struct KeyEvent {
    std::string key;
    bool down = false;
    /// How many bytes of the frame's typed text came before it.
    std::size_t textBefore = 0;
};

/// Fingers and keys as this frame sees them, reached by `Service<InputState>()`. The mouse is a finger.
class InputState {
public:
    /// The fingers on the screen, oldest first, and those that left it in this frame.
    std::span<const Touch> Touches() const { return _touches; }
    /// Where the first finger is or last was, or where the mouse hovers.
    Vector2 PointerPosition() const { return _pointer; }
    bool IsKeyHeld(std::string_view key) const;
    bool WasKeyPressed(std::string_view key) const;
    std::span<const KeyEvent> KeyEvents() const { return _frame.keys; }
    /// UTF-8 typed since the last frame.
    const std::string& TypedText() const { return _frame.text; }
    /// Notches that the wheel turned since the last frame, away from the player being positive.
    float Wheel() const { return _frame.wheel; }

    /// While off, a finger that comes down beside another is ignored.
    void SetMultiTouch(bool enabled) { _multiTouch = enabled; }

    // What the window or a test reports. It is seen from the next frame on.
    void FingerDown(Vector2 position, int finger = 0) { _reports.push_back({finger, TouchPhase::Began, position}); }
    void FingerMove(Vector2 position, int finger = 0) { _reports.push_back({finger, TouchPhase::Moved, position}); }
    void FingerUp(Vector2 position, int finger = 0) { _reports.push_back({finger, TouchPhase::Ended, position}); }
    void KeyChange(std::string key, bool down) { _next.keys.push_back({std::move(key), down, _next.text.size()}); }
    void Type(std::string_view text) { _next.text += text; }
    void TurnWheel(float notches) { _next.wheel += notches; }
    /// Ends every touch as cancelled.
    void CancelTouches();
    /// Told in every frame, after `Sample`. A game that listens again sees the fingers that it knew lift, and none that
    /// came down meanwhile.
    void SetGameListening(bool listening);

    /// Starts a frame. A finger begins or ends at most once in it; what comes after waits for the next.
    void Sample();

private:
    struct Keyboard {
        std::vector<KeyEvent> keys;
        std::string text;
        float wheel = 0.0f;
    };

    /// False when the report has to wait for the next frame.
    bool Apply(const Touch& report);
    void SampleKeys();

    std::deque<Touch> _reports;
    std::vector<Touch> _touches;
    /// The fingers that were down when the game stopped listening.
    std::vector<Touch> _interrupted;
    bool _gameListening = true;
    Vector2 _pointer;
    bool _multiTouch = true;
    Keyboard _frame;
    Keyboard _next;
    std::vector<std::string> _heldKeys;
};

}  // namespace Engine
