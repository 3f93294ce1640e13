/*
 * Feeds SDL events, signals and stretches of time to the parts that join the game to its window,
 * and checks what the game sees of them. Events go through SDL's own queue, are pumped into the
 * application and become visible with the next step. Notices, frame pacing and the parsing of
 * screen sizes are checked without a window.
 */
#include "engine/app/window.h"

#include <SDL.h>

#include <csignal>
#include <cstring>

#include "engine/app/frame_pacer.h"
#include "engine/app/input.h"
#include "engine/app/notice.h"
#include "engine/app/player_loop.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

/// A window of 200x400 that needs no display.
class WindowTest : public EngineTest {
protected:
    static WindowOptions Unseen() {
        // Must come before the Window is made, since SDL picks its video driver as it starts;
        // _window's initialiser calls this function first for that reason.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return {.size = {200, 400}, .fitDesktop = false};
    }

    void Send(SDL_Event event) {
        SDL_PushEvent(&event);
        _window.PumpEvents(App());
        Step();
    }

    static std::span<const Touch> Touches() { return Service<InputState>().Touches(); }

    Window _window{Unseen()};
};

TEST_F(WindowTest, TheLeftButtonAndRealFingersAreTouchesCountedFromTheBottomLeft) {
    Send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 50, .y = 100}});
    EXPECT_TRUE(Touches().empty());
    Send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 50, .y = 100}});
    ASSERT_EQ(Touches().size(), 1);
    // SDL counts y from the top, the game from the bottom: 400 - 100 = 300.
    EXPECT_EQ(Touches()[0].position, (Vector2{50, 300}));
    Send({.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT, .x = 50, .y = 100}});

    // SDL gives fingers as shares of the window, so this one lies at x 0.5 * 200 = 100 and y (1 -
    // 0.75) * 400 = 100.
    Send({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 731, .x = 0.5f, .y = 0.75f}});
    Send({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 732, .x = 0, .y = 0}});
    Send({.tfinger = {.type = SDL_FINGERUP, .fingerId = 732, .x = 0, .y = 0}});
    ASSERT_EQ(Touches().size(), 2);
    // SDL's id of 731 does not reach the game, which numbers its fingers from 0. The lifted finger
    // stays listed for this frame, marked as over.
    EXPECT_EQ(Touches()[0].finger, 0);
    EXPECT_EQ(Touches()[0].position, (Vector2{100, 100}));
    EXPECT_FALSE(Touches()[0].IsOver());
    EXPECT_TRUE(Touches()[1].IsOver());
}

TEST_F(WindowTest, KeysGoByTheirNames) {
    Send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_RSHIFT}}});
    EXPECT_TRUE(Service<InputState>().IsKeyHeld("Right Shift"));
    EXPECT_FALSE(Service<InputState>().IsKeyHeld("Left Shift"));
}

TEST_F(WindowTest, TheGameClockStandsWhileTheWindowIsMinimised) {
    Send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}});
    // Read after Send has already stepped a frame, so the ten steps below are all taken while
    // minimised.
    const float pausedAt = Time::Now();
    Step(10);
    EXPECT_EQ(Time::Now(), pausedAt);
    Send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_RESTORED}});
    EXPECT_GT(Time::Now(), pausedAt);
}

struct Terminator final : Behaviour {
    // Raised from within a frame, when RunInWindow is already running; under the default action
    // the signal would kill the test itself.
    void Update() override { std::raise(signal); }
    void OnApplicationQuit() override { heardQuit = true; }

    int signal = SIGTERM;
    bool heardQuit = false;
};

class WindowSignalTest : public WindowTest, public testing::WithParamInterface<int> {};

TEST_P(WindowSignalTest, ASignalEndsTheGameInGoodOrder) {
    Terminator& terminator = SceneObject::Create("Terminator").Add<Terminator>();
    terminator.signal = GetParam();
    RunInWindow(App(), _window);
    EXPECT_TRUE(terminator.heardQuit);
}

// A closed terminal or a logout hangs up, which ends the game as a request to end does.
INSTANTIATE_TEST_SUITE_P(EndSignals, WindowSignalTest, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& signal) { return sigabbrev_np(signal.param); });

using NoticeTest = EngineTest;

TEST_F(NoticeTest, OutlastsAChangeOfSceneAndThenGoes) {
    ShowNotice("The save is damaged");
    Step();
    Service<Scene>().Clear();
    StepSeconds(2);
    ASSERT_EQ(FindObjectsOfType<Label>().size(), 1);
    EXPECT_EQ(FindObjectOfType<Label>()->text, "The save is damaged");
    StepSeconds(15);
    EXPECT_FALSE(FindObjectOfType<Label>());
}

TEST(FramePacerTest, KeepsRealTimeThroughJitterAndDropsWhatFiveFramesCannotCatchUp) {
    FramePacer pacer;
    // Frames of about 14.7 and 18.7 ms take turns, and each must still count as exactly one of
    // 16.7 ms.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(pacer.TakeFrames(1.0 / 60 + (i % 2 == 0 ? -0.002 : 0.002)), 1);
    int frames = 0;
    // 0.04 s is 2.4 frames, so the fractions must carry over from call to call to make 60 in the
    // whole second.
    for (int i = 0; i < 25; ++i) frames += pacer.TakeFrames(0.04);
    EXPECT_EQ(frames, 60);

    // Three seconds would be 180 frames. Five are given and the rest forgotten, or the next call
    // would give more than one.
    EXPECT_EQ(pacer.TakeFrames(3), 5);
    EXPECT_EQ(pacer.TakeFrames(1.0 / 60), 1);
}

TEST(ScreenTest, ParsesSizesAndRefusesTheRest) {
    EXPECT_EQ(Screen::Parse("1280x720").Size(), (Vector2{1280, 720}));
    for (const char* text : {"", "540", "540x", "0x960", "-5x960", "540x960x2", "99999x960"}) {
        EXPECT_THROW(Screen::Parse(text), std::invalid_argument) << text;
    }
}

}  // namespace
}  // namespace Engine
