#include "tools/playtest/monkey.h"

#include "engine/app/input.h"

namespace Playtest {
namespace {

// Not the console's key: the console refuses a bad value with a logged error, as it should, and the fuzzer tries its
// lines instead.
constexpr std::array kKeys{"Return", "Tab",   "Escape",     "Backspace",   "Up",        "Down", "Left",
                           "Right",  "Space", "Left Shift", "Right Shift", "Left Ctrl", "A",    "C",
                           "E",      "G",     "K",          "L",           "M",         "Q",    "R",
                           "S",      "T",     "W",          "1",           "2",         "3"};

class Monkey {
public:
    explicit Monkey(HeadlessGame& game)
        : _application(game.App()),
          _input(Service<InputState>()),
          // A source of its own, so that the game's chances are those of any other run.
          _random(game.App().Options().seed * 7919 + static_cast<std::uint64_t>(game.Frame())) {}

    void Fidget() {
        MoveFinger();
        if (OnceIn(90)) ToggleKey(Pick(kKeys));
        if (OnceIn(_paused ? 20 : 2000)) _application.SetPaused(_paused = !_paused);
        if (OnceIn(_focused ? 2000 : 20)) _application.SetFocus(_focused = !_focused);
    }

    void LetGo() {
        _input.FingerUp(_finger);
        for (const char* key : kKeys) _input.KeyChange(key, false);
        if (_paused) _application.SetPaused(false);
        if (!_focused) _application.SetFocus(true);
    }

private:
    bool OnceIn(int frames) { return _random.Range(0, frames) == 0; }

    template <std::size_t Size>
    const char* Pick(const std::array<const char*, Size>& choices) {
        return choices[static_cast<std::size_t>(_random.Range(0, static_cast<int>(Size)))];
    }

    /// Never both Shift keys at once: with them, the number keys make the enemies invulnerable, which is a
    /// developer's aid that no player has on a phone, and which leaves the stage unwinnable.
    void ToggleKey(std::string_view key) {
        const bool isDown = !_input.IsKeyHeld(key);
        if (isDown && key.ends_with(" Shift") &&
            _input.IsKeyHeld(key.starts_with("Left") ? "Right Shift" : "Left Shift"))
            return;
        _input.KeyChange(std::string(key), isDown);
    }

    /// Taps, long drags and rests, so that he presses buttons, gets about and pays.
    void MoveFinger() {
        const Vector2 screen = Service<Screen>().Size();
        if (!_touching) {
            if (!OnceIn(12)) return;
            _finger = Scale(screen, {_random.Value(), _random.Value()});
            _input.FingerDown(_finger);
            _touching = true;
            _isTap = OnceIn(2);
        } else if (_isTap || OnceIn(100)) {
            _input.FingerUp(_finger);
            _touching = false;
        } else if (OnceIn(20)) {
            _finger += _random.InsideUnitCircle() * screen.x / 2;  // off the screen too
            _input.FingerMove(_finger);
        }
    }

    Application& _application;
    InputState& _input;
    RandomSource _random;
    Vector2 _finger;
    bool _touching = false;
    bool _isTap = false;
    bool _paused = false;
    bool _focused = true;
};

}  // namespace

void RunMonkey(HeadlessGame& game, int frames) {
    Monkey monkey(game);
    for (int frame = 0; frame < frames; ++frame) {
        monkey.Fidget();
        game.Step();
    }
    monkey.LetGo();
}

}  // namespace Playtest
