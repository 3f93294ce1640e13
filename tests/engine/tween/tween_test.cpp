/*
 * Checks single tweens from start to end: easing, start values, delays, loops, ownership, errors
 * in callbacks, and the motions for rotation, jump, punch, shake and path. Most tests start a
 * tween on `box`, advance frames with Step and compare the object with a value worked out by hand
 * at 60 frames a second. Where a tween must land exactly on its target the comparison is exact;
 * values on the way mostly get a tolerance.
 */
#include "engine/app/service.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/tweens.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

// Slide covers one metre a frame at an even pace, so from the origin X() is also the number of
// frames played.
class TweenTest : public EngineTest {
protected:
    float X() const { return box.Position().x; }
    /// Ten metres in ten frames.
    Tween Slide() { return Tweens::Move(box, {10, 0, 0}, 10.0f / 60).Eased(Ease::Linear); }

    SceneObject& box = SceneObject::Create("Box");
    int completions = 0;
};

TEST(EaseTest, EveryEaseRunsFromZeroToOneWithoutAJump) {
    const auto names = EnumNames(Ease{});
    // Ties the list of names to the last enumerator, so that casting each index below reaches
    // every ease. An ease added after InFlash fails here until this line is changed.
    ASSERT_EQ(names.size(), static_cast<std::size_t>(Ease::InFlash) + 1);
    for (std::size_t index = 0; index < names.size(); ++index) {
        float previous = 0;
        for (int step = 0; step <= 1000; ++step) {
            const float progress = Evaluate(static_cast<Ease>(index), static_cast<float>(step) / 1000);
            // At most 0.03 for each thousandth of the way: steep eases pass and a jump does not.
            // As `previous` starts at 0, step 0 also checks the start.
            ASSERT_NEAR(progress, previous, 0.03f) << names[index] << " at step " << step;
            previous = progress;
        }
        EXPECT_EQ(previous, 1) << names[index];
    }
}

TEST_F(TweenTest, PlaysByItselfOnAnInactiveObjectAndEndsOnItsTarget) {
    box.SetActive(false);
    const Tween tween = Tweens::Move(box, {0.7f, 0, 0}, 0.5f).OnComplete([this] { ++completions; });

    Step(15);
    // Halfway through, out-quad gives 1 - 0.5 * 0.5 = 0.75 of the way.
    EXPECT_NEAR(X(), 0.7f * 0.75f, 1e-4f);  // out-quad
    Step(15);
    EXPECT_EQ(X(), 0.7f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween);

    // The old handle must not reach the tween that takes its place.
    const Tween next = Slide();
    tween.Restart().Pause().Kill();
    // An empty handle must take the same calls without effect.
    Tween().Restart().PlayBackwards().Kill();
    EXPECT_TRUE(next.IsPlaying());
}

TEST_F(TweenTest, StartValueIsReadAtTheFirstUpdateAndThenKept) {
    const Tween tween = Slide().Relative().Kept().OnComplete([this] { ++completions; });
    // Moved after the tween is made but before its first update, so the relative slide runs from 5
    // to 15, not from 0 to 10.
    box.SetPosition({5, 0, 0});
    Step(10);
    EXPECT_EQ(X(), 15);

    // Play on a tween that has reached its end must not complete it a second time.
    tween.Play();
    Step(3);
    EXPECT_EQ(completions, 1);

    box.SetPosition({100, 0, 0});
    tween.Restart();
    // Back to the kept start of 5 at once; the position of 100 set in between is not read as a new
    // start.
    EXPECT_EQ(X(), 5);
    Step(10);
    EXPECT_EQ(X(), 15);

    tween.PlayBackwards();
    Step(4);
    EXPECT_NEAR(X(), 11, 1e-3f);
    Step(20);
    EXPECT_EQ(X(), 5);
    // Two forward runs have completed; arriving back at the start does not count.
    EXPECT_EQ(completions, 2);

    tween.PlayForward();
    Step(3);
    EXPECT_NEAR(X(), 8, 1e-3f);
    // Rewind goes to the start and stays there: three more frames leave X at 5.
    tween.Rewind();
    Step(3);
    EXPECT_EQ(X(), 5);
}

TEST_F(TweenTest, DelayAndStartCallbackReturnWithEveryRestart) {
    int starts = 0;
    const Tween tween = Slide().Delayed(0.1f).Kept().OnStart([&] { ++starts; }).Pause();
    Step(30);
    for (int run = 0; run < 2; ++run) {
        tween.Restart();
        // The delay of 0.1 s is six frames, so after five nothing has started, and X is 0 again
        // even after the first run ended at 10. Eleven more make 16: six of delay and ten of
        // slide.
        Step(5);
        EXPECT_EQ(starts, run);
        EXPECT_EQ(X(), 0);
        Step(11);
        EXPECT_EQ(starts, run + 1);
        EXPECT_EQ(X(), 10);
    }
}

TEST_F(TweenTest, AYoyoOfTwoLoopsIsOutAndBack) {
    Tweens::MoveY(box, 4, 0.5f).Relative().Looped(2, Loop::Yoyo).OnComplete([this] { ++completions; });
    Step(30);
    EXPECT_NEAR(box.Position().y, 4, 1e-3f);
    // Moved sideways at the turn: MoveY may write only y, so the x of 1 must survive the way back.
    box.SetPosition(box.Position() + Vector3::Right());
    Step(30);
    EXPECT_EQ(box.Position(), Vector3::Right());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, NoDurationCompletesAtTheFirstUpdateAndNeverSpins) {
    Tweens::Scale(box, Vector3::Zero(), 0).OnComplete([this] { ++completions; });
    int calls = 0;
    // A loop with no length could repeat without end inside one update; it must run once a frame,
    // hence three calls in three frames.
    Tweens::Sequence().Call([&] { ++calls; }).Looped(Tween::kForever);
    Step(3);
    EXPECT_EQ(box.LocalScale(), Vector3::Zero());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(calls, 3);
}

TEST_F(TweenTest, TweensOfADestroyedOwnerDieWithoutCompleting) {
    SceneObject& child = SceneObject::Create("Child", &box);
    const auto complete = [this] { ++completions; };
    // The tweens hang on the destroyed tree in different ways: by target, by OwnedBy, through a
    // step of a sequence, and kept but paused. Those with no duration would complete in the next
    // Step if they were still alive.
    Tweens::Move(child, {1, 0, 0}, 0).OnComplete(complete);
    Tweens::Timer(0).OwnedBy(child).OnComplete(complete);
    Tweens::Sequence().Call(complete).Then(Tweens::Move(child, {1, 0, 0}, 0));
    const Tween kept = Slide().Kept().Pause();

    box.Destroy();
    Step();
    kept.Restart();

    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Service<TweenRunner>().Count(), 0);
}

TEST_F(TweenTest, AThrowingCallbackOrSetterIsLoggedOnceAndOthersGoOn) {
    Tweens::Timer(0).OnComplete([] { throw std::runtime_error("callback"); });
    Tweens::Progress(
        box, [](float) { throw std::runtime_error("setter"); }, 1);
    Slide();
    Step(10);
    // The setter would throw in each of the ten frames if its tween lived on, so a single entry
    // shows that the tween ends at its first throw.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("callback", "setter"));
    EXPECT_EQ(X(), 10);
}

TEST_F(TweenTest, RotationGoesTheShortestWayOrByAngles) {
    SceneObject& whole = SceneObject::Create("Whole");
    SceneObject& coin = SceneObject::Create("Coin");
    coin.SetEulerAngles({0, 90, 0});
    Tweens::Rotate(box, {0, 270, 0}, 1).Eased(Ease::Linear);
    Tweens::Rotate(whole, {0, 360, 0}, 1, RotateMode::Euler).Eased(Ease::Linear);
    Tweens::Spin(coin, {720, 0, 0}, 2).Eased(Ease::Linear);

    Step(30);

    // The short way from 0 to 270 is 90 degrees backwards, so halfway is -45, which reads as 315.
    // By Euler angles `whole` has turned 180 of its 360 degrees and faces back.
    EXPECT_NEAR(box.EulerAngles().y, 315, 0.1f);
    EXPECT_THAT(whole.Forward(), IsNear({0, 0, -1}));
    EXPECT_THAT(coin.Up(), IsNear({0, -1, 0}));
    // A quarter of 720 is 180 degrees. Right keeps its direction because the spin is about the
    // coin's own x axis; about the world's it would end at (0, 0, 1).
    EXPECT_THAT(coin.Right(), IsNear({0, 0, -1}));
}

TEST_F(TweenTest, ALocalJumpRisesByItsHeightAndFollowsItsParent) {
    SceneObject& coin = SceneObject::Create("Coin", &box);
    coin.SetPosition({4, 0, 0});
    Tweens::LocalJump(coin, Vector3::Zero(), 3, 2, 1).Eased(Ease::Linear);

    Step(15);
    // A quarter of the time is the top of the first of two jumps: height 3, and x a quarter of the
    // way from 4 to 0. At half time the coin is down between the jumps, at x 2.
    EXPECT_THAT(coin.Position(), IsNear({3, 3, 0}));
    box.SetPosition({0, 0, 7});
    Step(15);
    EXPECT_THAT(coin.Position(), IsNear({2, 0, 7}));
    Step(30);
    EXPECT_EQ(coin.LocalPosition(), Vector3::Zero());
}

TEST_F(TweenTest, PunchAndShakeReturnToRest) {
    box.SetEulerAngles({0, 40, 0});
    const Pose rest = box.LocalPose();
    const Tween punch = Tweens::PunchScale(box, {1, 1, 1}, 0.5f).Eased(Ease::Linear).Kept();
    Tweens::ShakeRotation(box, {0, 0, -10}, 20, 90, 1);

    Step(15);
    EXPECT_THAT(box.LocalScale(), IsNear({2, 2, 2}));
    // Restarted while the scale is 2. The run must go back to the start of 1 it first read, or the
    // final comparison with `rest` fails. It ends at frame 45, the shake at frame 60.
    punch.Restart();
    float widest = 0;
    for (int frame = 0; frame < 45; ++frame) {
        Step();
        widest = std::max(widest, Angle(box.LocalRotation(), rest.rotation));
    }
    EXPECT_GT(widest, 2);
    EXPECT_LE(widest, 10);
    EXPECT_EQ(box.LocalPose(), rest);
}

TEST_F(TweenTest, APathRunsEvenlyFromThePresentPositionThroughItsPointsFacingAhead) {
    box.SetPosition({0, 0, -2});
    Tweens::Path(box, {{0, 0, -2}, {0, 2, 2}, {16, 2, 2}}, 2, {.lookAhead = 0.1f}).Eased(Ease::Linear);

    float nearestToMiddle = 100;
    for (int frame = 0; frame < 120; ++frame) {
        const Vector3 before = box.Position();
        Step();
        // The straight pieces are about 4.5 and 16 long, some 20.5 in all, and the curve is a
        // little longer: about 21 over 120 frames is 0.175 each. Equal time for each piece would
        // give about 0.07 and then 0.27.
        ASSERT_NEAR(Distance(before, box.Position()), 0.175f, 0.03f) << frame;
        nearestToMiddle = std::min(nearestToMiddle, Distance(box.Position(), {0, 2, 2}));
    }
    // Frames are about 0.175 apart, so the one nearest to a point on the path is within about 0.09
    // of it.
    EXPECT_LT(nearestToMiddle, 0.1f);
    EXPECT_EQ(box.Position(), (Vector3{16, 2, 2}));
    EXPECT_THAT(box.Forward(), IsNear({1, 0, 0}, 0.02f));
}

TEST_F(TweenTest, ACurveEaseShapesTheWayButNotTheEnd) {
    Color color = Color::Black();
    Tweens::Value(
        box, [&] { return color; }, [&](Color value) { color = value; }, Color::Red(), 1)
        .Eased(Curve::Linear({{0, 0}, {2, 0.8f}}));
    Step(30);
    // The curve's own span of 0 to 2 is stretched over the tween's second, so half time reads the
    // curve at 1, which is 0.4. The curve stops at 0.8, yet the tween still ends on full red.
    EXPECT_NEAR(color.r, 0.4f, 1e-3f);
    Step(30);
    EXPECT_EQ(color, Color::Red());
}

}  // namespace
}  // namespace Engine
