/*
 * Feeds finger input to a small canvas and checks which object hears the press, the release and
 * the click. Listener appends a word for each call, and Heard hands that text over and empties it,
 * so consecutive checks do not see each other's events. Other tests ask PointerTargetAt directly
 * and need neither input nor frames.
 */
#include "engine/app/input.h"
#include "engine/app/service.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/pointer_handler.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

class Listener final : public Behaviour, public PointerHandler {
public:
    void OnPointerDown(const PointerEvent& /*event*/) override { heard += "down "; }
    void OnPointerUp(const PointerEvent& /*event*/) override { heard += "up "; }
    void OnPointerClick(const PointerEvent& /*event*/) override { heard += "click "; }

    std::string heard;
};

/// A button with a badge that sticks out on its right, both under an overlay and a label.
class PointerTest : public EngineTest {
protected:
    static constexpr Vector2 kOnButton{270, 480};
    static constexpr Vector2 kOnBadge{370, 480};
    static constexpr Vector2 kElsewhere{20, 20};

    std::string Heard() { return std::exchange(_listener.heard, {}); }
    // Press and release are queued before any frame runs, and the two steps after them must be
    // enough to deliver both.
    void Drag(Vector2 from, Vector2 to) {
        _input.FingerDown(from);
        _input.FingerUp(to);
        Step(2);
    }

    // The members below are initialised in the order they are declared, each from an earlier one,
    // so the canvas has to come first.
    SceneObject& _canvas = Spawn(R"({"behaviours": {"Canvas": {}}, "children": [
        {"name": "Button", "behaviours": {"RectTransform": {"size": 100}}, "children": [
            {"name": "Badge", "behaviours": {"RectTransform": {"position": [100, 0], "size": 40}, "Image": {}}},
            {"behaviours": {"RectTransform": {"size": 2000}, "Label": {"text": "Wide"}}}]},
        {"name": "Overlay", "behaviours": {"Image": {}}}]})");
    SceneObject& _button = *_canvas.FindDescendant("Button");
    Listener& _listener = _button.Add<Listener>();
    InputState& _input = Service<InputState>();
};

TEST_F(PointerTest, APressReachesTheNearestHandlerThroughOverlaysAndLabels) {
    // The badge has no handler yet and is a child of the button, so a release over it still counts
    // as on the button and gives a click. It lies outside the button's own rectangle, which ends
    // at x = 320.
    Drag(kOnButton, kOnBadge);
    EXPECT_EQ(Heard(), "down up click ");
    Drag(kOnBadge, kElsewhere);
    EXPECT_EQ(Heard(), "down up ");
    Drag(kElsewhere, kOnButton);
    EXPECT_EQ(Heard(), "");

    // With a handler of its own the badge takes the whole press, and its parent hears none of it.
    const Listener& badge = _button.FindDescendant("Badge")->Add<Listener>();
    Drag(kOnBadge, kOnBadge);
    EXPECT_EQ(badge.heard, "down up click ");
    EXPECT_EQ(Heard(), "");
}

TEST_F(PointerTest, WhatIsDrawnLastIsPressedFirst) {
    // Spawned later but sorted lower, this canvas gets just the presses that find no handler in
    // the first one.
    SceneObject& below = Spawn(R"({"behaviours": {"Canvas": {"sortingOrder": -1}}})");
    below.Add<Listener>();
    EXPECT_EQ(PointerTargetAt(kOnButton), &_button);
    EXPECT_EQ(PointerTargetAt(kElsewhere), &below);

    SceneObject& overlay = *_canvas.FindDescendant("Overlay");
    overlay.Add<Listener>();
    EXPECT_EQ(PointerTargetAt(kOnButton), &overlay);
}

TEST_F(PointerTest, ScaleZeroHitsNothingButAFlatDepthDoes) {
    _button.SetLocalScale({0.5f, 0.5f, 0});
    // At half scale the button reaches 25 to each side, so 20 hits and 30 misses. The depth of 0
    // must not matter.
    EXPECT_EQ(PointerTargetAt(kOnButton + Vector2{20, 0}), &_button);
    EXPECT_EQ(PointerTargetAt(kOnButton + Vector2{30, 0}), nullptr);
    _button.SetLocalScale({});
    EXPECT_EQ(PointerTargetAt(kOnButton), nullptr);
}

TEST_F(PointerTest, AnInterruptedPressIsNoClick) {
    const std::function<void()> interruptions[] = {
        [&] { App().SetFocus(false); },
        [&] { App().SetCovered(true); },
        [&] { _button.SetActive(false); },
    };
    for (const auto& interrupt : interruptions) {
        _input.FingerDown(kOnButton);
        Step();
        interrupt();
        _input.FingerUp(kOnButton);
        Step(2);
        // The release is swallowed along with the click, although the finger does go up over the
        // button.
        EXPECT_EQ(Heard(), "down ");
        App().SetCovered(false);
    }
}

}  // namespace
}  // namespace Engine
