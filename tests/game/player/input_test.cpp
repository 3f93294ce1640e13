/*
 * Drives the touch input and the on-screen stick through a simulated finger and checks what their
 * entities then hold. Finger calls write to the input service and run a frame, so each result can
 * be read straight after the call. Settings are replaced on the live stick entity between cases,
 * which lets one started game serve a whole table. The last test uses no finger: it puts command
 * components into the input context and watches play start, stop and drop its stage.
 */
#include "engine/app/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/player/input/joystick.h"
#include "tests/game/player/player_test.h"

namespace {

using Core::Input::AxisOptions;
using Core::Input::SwipeDirection;

class PlayerInputTest : public PlayerTest {
protected:
    static InputEntity& TouchData() { return *contexts().input.touchDataEntity(); }
    static RectTransform& Disc() { return *Stick().joystickBackground().value; }
    /// In pixels.
    static float Radius() { return Disc().SizeDelta().x / 2 * Stick().joystickCanvas().value->ScaleFactor(); }
};

// The larger component decides, and it must exceed 100. The stroke (100, 40) is about 108 long yet
// counts as no swipe, while (101, 40) does. On a tie, as in (-150, 150), the sideways direction
// wins.
TEST_F(PlayerInputTest, ALongStrokeIsASwipeNamedAfterTheSideItCameFrom) {
    const struct {
        Vector2 stroke;
        std::optional<SwipeDirection> swipe;
    } cases[] = {
        {{100, 40}, std::nullopt},         {{101, 40}, SwipeDirection::Left}, {{-150, 150}, SwipeDirection::Right},
        {{20, 120}, SwipeDirection::Down}, {{0, -120}, SwipeDirection::Up},
    };
    StartPlaying();
    for (const auto& [stroke, swipe] : cases) {
        // The direction stays on the entity after a stroke, so it is cleared to make sure that
        // what is read below came from this one.
        if (TouchData().hasTouchSwipeDirection()) TouchData().RemoveTouchSwipeDirection();
        FingerDown();
        FingerUp(kMiddle + stroke);
        const auto seen = TouchData().hasTouchSwipeDirection() ? std::optional(TouchData().touchSwipeDirection().value)
                                                               : std::nullopt;
        EXPECT_EQ(seen, swipe) << stroke.x << ", " << stroke.y;
    }
}

TEST_F(PlayerInputTest, TheStickSleepsUntilPlayBeginsAndThenWorksUnseen) {
    BootToMenu();
    FingerDown({5, 700});
    FingerMove({200, 700});
    // The finger has moved 195 pixels by now, so a stick that was awake would show some input.
    EXPECT_EQ(Stick().joystickInput().value, Vector2{});
    EXPECT_FALSE(Disc().Object().IsActiveSelf());
    FingerUp();

    Tap("StartButton");
    Step(3);
    FingerDown();
    FingerMove(kMiddle + Vector2{Radius(), 0});
    // The angle is 90 for a pull straight to the right, not the 0 of the usual mathematical
    // convention.
    EXPECT_NEAR(Stick().joystickDirectionAngle().value, 90, 0.01f);
    EXPECT_TRUE(Disc().Object().IsActiveSelf());
    // Only the image is off. The object stays active, as its size and position are still what the
    // stick is measured by.
    EXPECT_FALSE(Disc().Object().Get<Image>().IsEnabled());
}

TEST_F(PlayerInputTest, TheStickMeasuresInRadiiFromWhereTheFingerCameDownAtAnyWindowSize) {
    const struct {
        AxisOptions axes;
        bool snaps;
        Vector2 drag;
        Vector2 direction;
    } cases[] = {
        {AxisOptions::Both, false, {0.1f, 0}, {0, 0}},
        {AxisOptions::Both, false, {0.3f, 0}, {0.3f, 0}},
        {AxisOptions::Both, false, {-1.2f, 1.6f}, {-0.6f, 0.8f}},
        {AxisOptions::Horizontal, false, {0.5f, 0.5f}, {0.5f, 0}},
        {AxisOptions::Vertical, false, {0.5f, 0.5f}, {0, 0.5f}},
        {AxisOptions::Both, true, {0.1f, 0.6f}, {0, -1}},
        {AxisOptions::Both, true, {-0.6f, 0.1f}, {1, 0}},
        {AxisOptions::Both, true, {0.5f, 0.5f}, {-1, -1}},
        {AxisOptions::Horizontal, true, {0.3f, 0.9f}, {-1, 0}},
    };
    Service<Screen>() = {1080, 2400};
    StartPlaying();
    Stick().ReplaceJoystickDeadZone(0.2f);
    // Away from the middle of the 1080 by 2400 window, so a stick measured from a fixed point
    // would fail.
    const Vector2 start{480, 1100};
    for (const auto& [axes, snaps, drag, direction] : cases) {
        Stick().ReplaceJoystickAxisOptions(axes);
        Stick().ReplaceJoystickSnapX(snaps);
        Stick().ReplaceJoystickSnapY(snaps);
        FingerDown(start);
        FingerMove(start + drag * Radius());
        EXPECT_LT(Distance(Stick().joystickDirection().value, direction), 1e-3f) << drag.x << ", " << drag.y;
        FingerUp();
        EXPECT_EQ(Stick().joystickDirection().value, Vector2{});
    }
}

TEST_F(PlayerInputTest, OnlyADynamicDiscTrailsAfterTheFinger) {
    StartPlaying();
    // The threshold is in radii too. With the finger 1.5 radii up, a dynamic disc moves by the 0.5
    // beyond it and a fixed one stays, while the input is cut to 1 in both cases.
    Stick().ReplaceJoystickMoveThreshold(1);
    for (const bool isDynamic : {true, false}) {
        Stick().isJoystickDynamicType(isDynamic);
        FingerDown();
        FingerMove(kMiddle + Vector2{0, 1.5f * Radius()});
        Step();
        EXPECT_NEAR(Disc().ScreenPosition().y - kMiddle.y, isDynamic ? 0.5f * Radius() : 0, 0.01f);
        EXPECT_NEAR(Stick().joystickInput().value.y, 1, 1e-3f);
        FingerUp();
    }
}

TEST_F(PlayerInputTest, CommandsStartAndStopPlay) {
    BootToMenu();
    const auto press = [&](std::string_view command) {
        // The component is found by its name, so the table can list commands as plain text.
        contexts().input.CreateEntity().AddComponent(contexts().input.FindComponent(command).value());
        Step(3);
    };
    const struct {
        const char* command;
        bool reloadsTheStage;
    } stops[] = {{"ButtonOpenMainMenu", false}, {"ButtonRestartGame", true}, {"ButtonCompleteGame", true}};

    for (const auto& [command, reloadsTheStage] : stops) {
        press("ButtonStartGame");
        ASSERT_TRUE(CurrentGame().isGameStarted());
        // The reference tests as null once its object is destroyed, which is how a reload is told
        // from a mere stop.
        const Ref<SceneObject> stage = First(GameMatcher::Level()).transform().value;

        press(command);
        EXPECT_FALSE(CurrentGame().isGameStarted()) << command;
        EXPECT_EQ(!stage, reloadsTheStage) << command;
        // Waits out the screen's time before the next round presses start again.
        StepSeconds(Config().screenTimeDuration + 0.1f);
    }
}

}  // namespace
