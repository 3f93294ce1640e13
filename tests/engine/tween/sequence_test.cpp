/*
 * Checks how a sequence orders its steps and callbacks, and how it takes being restarted, paused,
 * killed or looped from inside its own callbacks. Callbacks add one letter each to `story`, so a
 * single string shows both their order and their number. Tests chain the steps, advance frames
 * with Step, then compare; durations are counted at 60 frames a second.
 */
#include "engine/tween/tweens.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

class SequenceTest : public EngineTest {
protected:
    Tween::Callback Note(char mark) {
        return [this, mark] { story += mark; };
    }

    SceneObject& box = SceneObject::Create("Box");
    Tween sequence = Tweens::Sequence();
    std::string story;
};

TEST_F(SequenceTest, CallbacksDueInOneFrameFireInOrderOnEveryLoopAndRestart) {
    // One loop lasts 0.003 s and two last 0.006 s, well inside a frame of about 0.0167 s, so
    // everything falls due in the first Step.
    sequence.Call(Note('a')).Wait(0.001f).Then(Tweens::Timer(0.002f).OnComplete(Note('b'))).Call(Note('c'));
    sequence.Looped(2).Kept().OnComplete(Note('!'));
    Step();
    EXPECT_EQ(story, "abcabc!");
    sequence.Restart();
    Step(5);
    EXPECT_EQ(story, "abcabc!abcabc!");
}

TEST_F(SequenceTest, EachStepStartsWhereTheLastEndedAndARestartUndoesThemAll) {
    box.SetPosition({0, 3, 0});
    sequence.Then(Tweens::MoveY(box, 1, 0.5f))
        .Wait(0.5f)
        .With(Tweens::Scale(box, {2, 2, 2}, 0.25f))
        .Then(Tweens::MoveY(box, 5, 0.5f).Eased(Ease::Linear))
        .Kept();

    // The move down ends at frame 30 and the scale at 45; the wait ends at 60. Frame 75 is halfway
    // from 1 to 5, so y is 3; a start from the original 3 would give 4.
    for (int run = 0; run < 2; ++run) {
        Step(45);
        EXPECT_EQ(box.Position().y, 1);
        EXPECT_EQ(box.LocalScale().x, 2);
        Step(30);
        EXPECT_NEAR(box.Position().y, 3, 1e-3f);
        Step(15);
        EXPECT_EQ(box.Position().y, 5);
        sequence.Restart();
        // No Step comes between, so Restart itself must put the pose back.
        EXPECT_EQ(box.LocalPose(), (Pose{{0, 3, 0}, {}}));
    }
}

TEST_F(SequenceTest, RestartsItselfFromItsLastCallback) {
    // A run takes about six frames, so 18 frames hold three. Restarting from the last callback
    // keeps '!' from firing.
    sequence.Call(Note('a')).Wait(0.1f).Call([this] { sequence.Restart(); }).OnComplete(Note('!'));
    Step(18);
    EXPECT_EQ(story, "aaa");
    EXPECT_TRUE(sequence.IsPlaying());
}

TEST_F(SequenceTest, PausesItselfWhileTheTweensItStartedRunOn) {
    sequence
        .Call([this] {
            Tweens::Timer(0.1f).OnComplete(Note('t'));
            sequence.Pause();
        })
        .Call(Note('b'));
    // 'b' is due in the same frame as the pause, yet must wait for Play.
    Step(20);
    EXPECT_EQ(story, "t");
    sequence.Play();
    Step(20);
    EXPECT_EQ(story, "tb");
}

TEST_F(SequenceTest, ANestedCallbackThatKillsEverythingEndsTheRest) {
    sequence.Then(Tweens::Timer(0).OnComplete(Tweens::KillAll)).Call(Note('b')).OnComplete(Note('!'));
    // Due in the same frame as the kill, but outside the sequence; it must not fire either.
    Tweens::Timer(0).OnComplete(Note('t'));
    Step(2);
    EXPECT_EQ(story, "");
    EXPECT_FALSE(sequence);
}

TEST_F(SequenceTest, ItsLastCallbackCanAskForAnotherLoop) {
    sequence.Call(Note('a')).Wait(0.1f).Call([this] { sequence.Looped(2); }).OnComplete(Note('!'));
    // Two loops of 0.1 s take twelve frames, so '!' is still missing after eleven.
    Step(11);
    EXPECT_EQ(story, "aa");
    Step();
    EXPECT_EQ(story, "aa!");
}

}  // namespace
}  // namespace Engine
