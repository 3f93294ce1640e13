/*
 * Runs the capture countdown on one timer entity and passes its progress on to the flags. Entering
 * or leaving the detection area raises a start, stop or replay mark on the timer, and a separate
 * system answers each mark. The countdown keeps itself going: writing its current time wakes the
 * system that takes off a frame and writes it again. At zero the time is removed and the flags
 * leave their capturing state.
 */
#pragma once

#include "game/core/prelude.h"
#include "game/core/queries.h"

/// Starts a capture, and halts or resumes it as the hero leaves and comes back.
class PlayerInWinnerFlagAreaReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit PlayerInWinnerFlagAreaReactiveSystem(GameContext& game)
        : BatchReactiveSystem(game, AddedOrRemoved(GameMatcher::PlayerInsideDetectionArea())), _game(game) {}

private:
    // The trigger fires on leaving as well as on entering, and for anything with a detection area,
    // so only flags that can be taken pass.
    bool Filter(const GameEntity& entity) const override {
        return entity.isWinnerFlag() && entity.availableWinnerFlag().value;
    }

    void ReactToAll(EntityBatch<GameEntity> flags) override {
        for (const GameEntity& flag : flags) {
            // ReturnToBase sets this mark, so a hero who leaves the area afterwards no longer
            // touches the timer.
            if (flag.isCapturedWinFlag()) return;
            GameEntity& timer = Timer();
            if (!flag.capturingWinnerFlag().value) {
                // Stepping out starts it too, for a hero who was there before the flag could be taken.
                timer.ReplaceTimerWinnerFlagTargetTime(flag.timeForCaptureWinnerFlag().value);
                // The start system copies the target time into the countdown, so the time must be
                // on the timer before this mark is handled.
                timer.isStartTimerWinnerFlag(true);
                return;
            }
            // The capture is already under way here, so entering resumes it and leaving halts it,
            // with the time left kept as it is.
            if (flag.isPlayerInsideDetectionArea()) {
                timer.isReplayTimerWinnerFlag(true);
            } else {
                timer.isStopTimerWinnerFlag(true);
            }
        }
    }

    /// One timer serves every stage of the run.
    GameEntity& Timer() {
        // Made and tagged on first need; later captures write over the values on the same entity.
        if (!_timer) {
            _timer = _game.CreateEntity();
            _timer->isTimerWinnerFlag(true);
        }
        return *_timer;
    }

    GameContext& _game;
    EntityRef<GameEntity> _timer;
};

/// The base of the systems that pass news of the timer on to the flag.
class CaptureTimerSystem : public ReactiveSystem<GameEntity> {
protected:
    CaptureTimerSystem(GameContext& game, const Matcher<GameEntity>& news)
        : ReactiveSystem(game, Added(news)), _flags(game.GetGroup(GameMatcher::WinnerFlag())) {}

    const GameGroup& Flags() const { return _flags; }

private:
    GameGroup& _flags;
};

class StartCaptureWinnerFlagTimerReactiveSystem final : public CaptureTimerSystem {
public:
    explicit StartCaptureWinnerFlagTimerReactiveSystem(GameContext& game)
        : CaptureTimerSystem(game, GameMatcher::StartTimerWinnerFlag()), _game(game) {}

private:
    void React(GameEntity& timer) override {
        timer.ReplaceCurrentTimeWinnerFlag(timer.timerWinnerFlagTargetTime().value);
        // The countdown is filled even when the game is not being played, but the flag then stays
        // out of its capturing state, so the next step in or out of the area starts the capture
        // afresh.
        if (!IsPlaying(_game)) return;
        for (GameEntity& flag : Flags()) flag.ReplaceCapturingWinnerFlag(true);
    }

    GameContext& _game;
};

class StopCaptureWinnerFlagTimerReactiveSystem final : public CaptureTimerSystem {
public:
    explicit StopCaptureWinnerFlagTimerReactiveSystem(GameContext& game)
        : CaptureTimerSystem(game, GameMatcher::StopTimerWinnerFlag()) {}

private:
    void React(GameEntity& /*timer*/) override {
        // This only pauses the animation. The countdown halts because its step system sees the
        // stop mark and writes no further value.
        for (GameEntity& flag : Flags()) flag.isStopAnimationWinnerFlag(true);
    }
};

class ReplayCaptureWinnerFlagTimerReactiveSystem final : public CaptureTimerSystem {
public:
    explicit ReplayCaptureWinnerFlagTimerReactiveSystem(GameContext& game)
        : CaptureTimerSystem(game, GameMatcher::ReplayTimerWinnerFlag()) {}

private:
    void React(GameEntity& timer) override {
        for (GameEntity& flag : Flags()) {
            Dbg::Log("Replay");
            flag.isReplayAnimationWinnerFlag(true);
        }
        // Writing the same value back still counts as news: it wakes the step system, which has
        // been idle since the halt. With 1.2 s left, the countdown goes on from 1.2 s.
        timer.ReplaceCurrentTimeWinnerFlag(timer.currentTimeWinnerFlag().value);
    }
};

/// Each step calls up the next, so skipping one halts the countdown until someone writes its value again.
class TimerWinnerFlagReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit TimerWinnerFlagReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::CurrentTimeWinnerFlag())) {}

private:
    // The final step writes a value and then removes it, so the timer may come up once more with
    // nothing to read.
    bool Filter(const GameEntity& timer) const override { return timer.hasCurrentTimeWinnerFlag(); }

    void React(GameEntity& timer) override {
        if (timer.isStopTimerWinnerFlag()) return;
        timer.ReplaceCurrentTimeWinnerFlag(timer.currentTimeWinnerFlag().value - Time::DeltaTime());
        // The value may fall below zero: 0.02 s left less a frame of 0.03 s gives -0.01, which
        // ends the countdown just as zero does.
        if (timer.currentTimeWinnerFlag().value > 0) return;
        timer.isCurrentTimeWinnerFlagIsZero(true);
        timer.RemoveCurrentTimeWinnerFlag();
    }
};

class CurrentTimeWinnerFlagIsZeroReactiveSystem final : public CaptureTimerSystem {
public:
    explicit CurrentTimeWinnerFlagIsZeroReactiveSystem(GameContext& game)
        : CaptureTimerSystem(game, GameMatcher::CurrentTimeWinnerFlagIsZero()) {}

private:
    void React(GameEntity& /*timer*/) override {
        // The view acts only on true, so this neither stops nor finishes the animation.
        for (GameEntity& flag : Flags()) flag.ReplaceCapturingWinnerFlag(false);
    }
};
