#include "engine/render/scene_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr double kDue = 1.0 / 60;

/// A graphics processor behind a screen of 60 pictures a second: a picture costs a fixed part and a part for each
/// pixel of the world, and shows at the first refresh after it is done.
struct Machine {
    double fixed;
    double atFullScale;

    double PictureTime(float scale) const {
        const double cost = fixed + atFullScale * scale * scale;
        return std::max(1.0, std::ceil(cost / kDue - 1e-9)) * kDue;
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

Stretch Play(SceneScale& scale, const Machine& machine, double seconds) {
    Stretch run;
    double heldSince = 0;
    for (double clock = 0; clock < seconds;) {
        const float before = scale.Value();
        const double picture = machine.PictureTime(before);
        clock += picture;
        scale.AddPicture(picture, kDue);
        ++run.pictures;
        run.latePictures += picture > kDue * 1.5 ? 1 : 0;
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

}  // namespace
}  // namespace Engine
