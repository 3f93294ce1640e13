#include "engine/render/scene_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr double kDue = 1.0 / 60;

/// A graphics processor behind a display that gives a picture each `refresh` seconds (60 a second unless said): a
/// picture costs a fixed part and a part for each pixel of the world, and shows at the first refresh after it is done.
struct Machine {
    double fixed;
    double atFullScale;
    double refresh = kDue;

    double PictureTime(float scale) const {
        const double cost = fixed + atFullScale * scale * scale;
        return std::max(1.0, std::ceil(cost / refresh - 1e-9)) * refresh;
    }
};

/// What the scale did over a stretch of pictures.
struct Stretch {
    int changes = 0;
    int latePictures = 0;
    int pictures = 0;
    double shortestHold = 1e9;
    float least = 1;
    float most = 0;
};

/// Plays pictures for that long, each judged against the pace given, or against the game's frame without one.
Stretch Play(SceneScale& scale, const Machine& machine, double seconds, DisplayPace* pace = nullptr) {
    Stretch run;
    double heldSince = 0;
    for (double clock = 0; clock < seconds;) {
        const float before = scale.Value();
        const double picture = machine.PictureTime(before);
        clock += picture;
        if (pace) pace->AddPicture(picture);
        const double due = pace ? pace->Due() : kDue;
        scale.AddPicture(picture, due);
        ++run.pictures;
        run.latePictures += picture > due * 1.5 ? 1 : 0;
        run.least = std::min(run.least, scale.Value());
        run.most = std::max(run.most, scale.Value());
        if (scale.Value() == before) continue;
        if (run.changes++ > 0) run.shortestHold = std::min(run.shortestHold, clock - heldSince);
        heldSince = clock;
    }
    return run;
}

TEST(SceneScaleTest, AMachineThatKeepsUpDrawsAtFullScale) {
    SceneScale scale(1.0f / 3);
    const Stretch run = Play(scale, {.fixed = 0.002, .atFullScale = 0.010}, 30);
    EXPECT_EQ(run.changes, 0);
    EXPECT_EQ(scale.Value(), 1);
}

TEST(SceneScaleTest, LatePicturesLowerTheScaleToWhatTheMachineAffordsAndNoLower) {
    struct Case {
        const char* machine;
        Machine costs;
        float least;
        float settlesAtMost;
        float settlesAtLeast;
    };
    // Full scale costs three, then nine times what a picture may; the floor costs twice as much as the first
    // machine's full scale.
    for (const Case test : {Case{"affords a half", {0.001, 0.050}, 1.0f / 3, 0.57f, 0.45f},
                            Case{"affords less than its floor", {0.004, 0.150}, 1.0f / 3, 1.0f / 3, 1.0f / 3},
                            Case{"on a screen of density 1", {0.004, 0.150}, 1, 1, 1}}) {
        SCOPED_TRACE(test.machine);
        SceneScale scale(test.least);
        const Stretch falling = Play(scale, test.costs, 5);
        EXPECT_GE(falling.least, test.least);
        EXPECT_GE(falling.shortestHold, SceneScale::kPeriod * 0.9);

        const Stretch settled = Play(scale, test.costs, 60);
        EXPECT_GE(settled.least, test.settlesAtLeast);
        EXPECT_LE(settled.most, test.settlesAtMost);
        // Trying to rise costs a late picture or two, less and less often.
        EXPECT_LE(settled.changes, 12);
        if (test.costs.PictureTime(test.least) <= kDue) {
            EXPECT_LT(settled.latePictures, settled.pictures / 50);
        }
    }
}

TEST(SceneScaleTest, WhenTheLoadPassesTheScaleReturnsToFullAndNoHigher) {
    SceneScale scale(0.5f);
    Play(scale, {.fixed = 0.001, .atFullScale = 0.080}, 5);
    EXPECT_EQ(scale.Value(), 0.5f);

    const Stretch calm = Play(scale, {.fixed = 0.001, .atFullScale = 0.008}, 15);
    EXPECT_EQ(scale.Value(), 1);
    EXPECT_GE(calm.shortestHold, SceneScale::kPeriod);
    EXPECT_EQ(calm.latePictures, 0);
}

TEST(SceneScaleTest, AStallSaysNothingAndANewFloorHoldsAtOnce) {
    SceneScale scale(0.5f);
    for (int i = 0; i < 3; ++i) scale.AddPicture(2.0, kDue);
    EXPECT_EQ(scale.Value(), 1);

    Play(scale, {.fixed = 0.001, .atFullScale = 0.080}, 5);
    scale.SetLeast(0.8f);
    EXPECT_EQ(scale.Value(), 0.8f);
    scale.SetLeast(0.01f);
    EXPECT_EQ(scale.Value(), 0.8f);
    Play(scale, {.fixed = 0.001, .atFullScale = 0.5}, 5);
    EXPECT_EQ(scale.Value(), SceneScale::kLeast);
}

/// A display that gives 30, 40, 60 or 120 pictures a second, as a phone saving its battery, a slow panel or a fast
/// one does. With drawing to spare, the scale keeps full resolution: from the start where the page measured the
/// display's pace before the game drew, and soon after where the display slows down mid-game. Without, it still falls
/// to what the graphics processor affords at that pace, and pictures then come on time.
TEST(SceneScaleTest, ADisplaysOwnPaceIsWhatPicturesAreJudgedBy) {
    for (const double perSecond : {30.0, 40.0, 60.0, 120.0}) {
        const double refresh = 1 / perSecond;
        // The game has 60 frames a second, which is as many pictures as it wants from a faster display.
        const double due = std::max(refresh, kDue);
        for (const bool measuredFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << perSecond << " pictures a second, "
                                            << (measuredFirst ? "measured before the game drew" : "measured in play"));
            DisplayPace pace(kDue);
            if (measuredFirst) pace.Suppose(refresh);

            SceneScale spare(1.0f / 3);
            const Machine fast{.fixed = 0.001, .atFullScale = 0.006, .refresh = refresh};
            const Stretch first = Play(spare, fast, 20, &pace);
            if (measuredFirst) {
                EXPECT_EQ(first.changes, 0);
            }
            EXPECT_EQ(spare.Value(), 1);
            const Stretch then = Play(spare, fast, 30, &pace);
            EXPECT_EQ(then.changes, 0);
            EXPECT_NEAR(pace.Interval(), refresh, 1e-9);

            // Full resolution costs three times a picture's due time.
            DisplayPace slowPace(kDue);
            if (measuredFirst) slowPace.Suppose(refresh);
            SceneScale slow(1.0f / 3);
            const Machine busy{.fixed = 0.001, .atFullScale = 3 * due, .refresh = refresh};
            Play(slow, busy, 30, &slowPace);
            const Stretch settled = Play(slow, busy, 60, &slowPace);
            EXPECT_GE(settled.least, 0.45f);
            EXPECT_LE(settled.most, 0.6f);
            EXPECT_LT(settled.latePictures, settled.pictures / 50);
        }
    }
}

}  // namespace
}  // namespace Engine
