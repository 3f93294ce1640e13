/*
 * Feeds finger and key events to an InputState and reads it back after Sample, which stands for
 * one frame. Several events may come between two samples, and the tests check what each frame then
 * reports.
 */
#include "engine/app/input.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

TEST(InputState, TheQuickestClickBeginsAndEndsInSeparateFrames) {
    InputState input;
    input.FingerDown({10, 10});
    input.FingerMove({20, 10});
    input.FingerUp({30, 10});
    // All of this comes before the first Sample, yet each frame below reports one phase: the
    // second press waits until the first has ended.
    input.FingerDown({50, 50});

    std::vector<TouchPhase> phases;
    for (int frame = 0; frame < 4; ++frame) {
        input.Sample();
        ASSERT_EQ(input.Touches().size(), 1U);
        phases.push_back(input.Touches()[0].phase);
    }

    EXPECT_THAT(phases,
                testing::ElementsAre(TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Stationary));
}

TEST(InputState, ASecondFingerIsIgnoredWithoutMultiTouch) {
    InputState input;
    input.SetMultiTouch(false);
    input.FingerDown({10, 10}, 1);
    input.FingerDown({90, 90}, 2);
    input.FingerUp({90, 90}, 2);
    input.Sample();

    ASSERT_EQ(input.Touches().size(), 1U);
    EXPECT_EQ(input.Touches()[0].finger, 1);
    EXPECT_EQ(input.PointerPosition(), (Vector2{10, 10}));
}

TEST(InputState, KeysIgnoreAutoRepeat) {
    InputState input;
    input.KeyChange("Left Shift", true);
    input.Sample();
    EXPECT_TRUE(input.WasKeyPressed("Left Shift"));

    // No release came in between, so this press is a repeat and the key merely stays held.
    input.KeyChange("Left Shift", true);
    input.Sample();
    EXPECT_FALSE(input.WasKeyPressed("Left Shift"));
    EXPECT_TRUE(input.IsKeyHeld("Left Shift"));
    EXPECT_FALSE(input.IsKeyHeld("Right Shift"));
}

}  // namespace
}  // namespace Engine
