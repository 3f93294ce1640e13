#include "engine/render/scene_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/app/frame_pacer.h"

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

/// The page's loop as a phone's browser runs it: the display offers a picture at each refresh, the pacer turns the
/// time between offers into frames, and a picture is drawn only where a frame ran since the last. The loop measures
/// the time between offers after drawing, so a picture's cost holds back the next offer, drawn or not, until the
/// refresh after it is done. The display's refresh may change in play, as `refresh` says.
struct Page {
    double fixed;
    double atFullScale;
    std::function<double(double clock)> refresh;

    SceneScale scale{1.0f / 3};
    DisplayPace pace{kDue};
    FramePacer pacer;
    double clock = 0;
    int frames = 1;
    /// What the last picture drawn costs the offer after it; 0 where the last offer drew none.
    double drawing = 0;

    /// What the scale did over that many seconds more, how many frames were made meanwhile, and how long the scale
    /// stood below where it started.
    struct Run {
        Stretch stretch;
        int frames = 0;
        double secondsBelow = 0;
    };
    Run Play(double seconds) {
        Run run;
        const float start = scale.Value();
        double heldSince = clock;
        for (const double end = clock + seconds; clock < end;) {
            const float before = scale.Value();
            const double each = refresh(clock);
            const bool drawn = frames > 0;
            const double offer = std::max(1.0, std::ceil(drawing / each - 1e-9)) * each;
            drawing = drawn ? fixed + atFullScale * before * before : 0;
            clock += offer;
            run.frames += frames;
            run.secondsBelow += before < start ? offer : 0;
            frames = pacer.TakeFrames(offer);
            pace.AddPicture(offer);
            if (!drawn) {
                scale.Skip(offer);
                continue;
            }
            scale.AddPicture(offer, pace.Due());
            Stretch& stretch = run.stretch;
            ++stretch.pictures;
            stretch.latePictures += offer > pace.Due() * 1.5 ? 1 : 0;
            stretch.least = std::min(stretch.least, scale.Value());
            stretch.most = std::max(stretch.most, scale.Value());
            if (scale.Value() == before) continue;
            if (stretch.changes++ > 0) stretch.shortestHold = std::min(stretch.shortestHold, clock - heldSince);
            heldSince = clock;
        }
        return run;
    }
};

/// A display of 120 pictures a second offers two for each of the game's frames, and the picture of a frame is drawn
/// once: with drawing to spare, the scale stays at full resolution, and each frame has one picture. Without, it falls
/// to what the graphics processor affords in a frame's time, not in a refresh's, and no lower.
TEST(SceneScaleTest, ADisplayFasterThanTheGameIsJudgedByThePicturesDrawn) {
    const auto fast = [](double) { return 1.0 / 120; };
    Page spare{.fixed = 0.001, .atFullScale = 0.006, .refresh = fast};
    const Page::Run calm = spare.Play(30);
    EXPECT_EQ(calm.stretch.changes, 0);
    EXPECT_EQ(spare.scale.Value(), 1);
    EXPECT_NEAR(spare.pace.Interval(), 1.0 / 120, 1e-9);

    // Full resolution costs three frames' time; a half, three quarters of one.
    Page busy{.fixed = 0.001, .atFullScale = 3 * kDue, .refresh = fast};
    busy.Play(30);
    const Page::Run settled = busy.Play(60);
    EXPECT_GE(settled.stretch.least, 0.45f);
    EXPECT_LE(settled.stretch.most, 0.6f);
    EXPECT_LT(settled.stretch.latePictures, settled.stretch.pictures / 50);
}

/// A phone's display of 60 pictures a second that drops to 30 in the middle of play, as when its low-power mode is
/// switched on. Its pictures then come as late as drawing that costs a whole picture more would make them, and only
/// fewer pixels tell the two apart: a step down, then the floor, each for a period, and where they bring the pictures
/// no sooner the scale is taken back. With drawing to spare, the world keeps full resolution through the change, but
/// for those two periods; without, it keeps the scale that the machine affords at 60, or takes what it affords at 30,
/// and pictures come on time.
TEST(SceneScaleTest, ADisplayThatSlowsInPlayKeepsTheScaleThatDrawingAffords) {
    const auto saving = [](double clock) { return clock < 20 ? kDue : 2 * kDue; };
    for (const bool spare : {true, false}) {
        SCOPED_TRACE(spare ? "drawing to spare" : "full resolution costs three pictures' time at 60 a second");
        Page page{.fixed = 0.001, .atFullScale = spare ? 0.006 : 3 * kDue, .refresh = saving};
        page.pace.Suppose(kDue);
        page.Play(20);
        const float at60 = page.scale.Value();
        if (spare) {
            EXPECT_EQ(at60, 1);
        } else {
            EXPECT_GE(at60, 0.45f);
            EXPECT_LE(at60, 0.6f);
        }

        const Page::Run slowed = page.Play(40);
        EXPECT_LE(slowed.secondsBelow, 2 * SceneScale::kPeriod + 0.1);
        if (spare) {
            EXPECT_LE(slowed.stretch.changes, 3);
        }
        EXPECT_NEAR(page.pace.Interval(), 2 * kDue, 1e-9);

        const Page::Run settled = page.Play(30);
        EXPECT_GE(settled.stretch.least, at60);
        EXPECT_LT(settled.stretch.latePictures, settled.stretch.pictures / 50);
        if (spare) {
            EXPECT_EQ(settled.stretch.changes, 0);
        }
    }
}

/// Machines whose picture at full resolution costs a little over a refresh of a display of 60 a second, and still a
/// little over a step down: their pictures come a whole refresh late, as they would if the display had slowed to 30,
/// and a step brings them no sooner. Fewer pixels still do, and the game keeps its pace, on a phone's page and in the
/// desktop's window, which waits for the display itself, with the scale below full resolution and steady.
TEST(SceneScaleTest, AMachineALittleSlowerThanTheDisplayKeepsThePace) {
    struct Costs {
        double fixed;
        double atFullScale;
    };
    for (const Costs costs :
         {Costs{0.003, 0.028}, Costs{0.006, 0.024}, Costs{0.010, 0.016}, Costs{0.010, 0.020}, Costs{0.002, 0.030}}) {
        SCOPED_TRACE(testing::Message() << costs.fixed * 1000 << " ms and " << costs.atFullScale * 1000
                                        << " ms at full resolution");
        Page page{.fixed = costs.fixed, .atFullScale = costs.atFullScale, .refresh = [](double) { return kDue; }};
        page.pace.Suppose(kDue);
        page.Play(20);
        const Page::Run settled = page.Play(30);
        EXPECT_GE(settled.stretch.pictures, 55 * 30);
        EXPECT_LT(settled.stretch.most, 1);
        EXPECT_NEAR(page.pace.Interval(), kDue, 1e-9);

        // One pixel for each of a dense desktop's units is as coarse as its world gets.
        SceneScale window(0.5f);
        Play(window, {.fixed = costs.fixed, .atFullScale = costs.atFullScale}, 20);
        const Stretch steady = Play(window, {.fixed = costs.fixed, .atFullScale = costs.atFullScale}, 30);
        EXPECT_GE(steady.pictures, 55 * 30);
        EXPECT_LT(steady.most, 1);
        EXPECT_LE(steady.changes, 12);
    }
}

}  // namespace
}  // namespace Engine
