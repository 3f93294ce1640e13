/*
 * Turns joystick input into the hero's velocity, velocity ratio and rotation, and zeroes the first
 * two when a touch ends. The velocity written here feeds two observers: one polls it to note when
 * the hero stands still, the other reacts to it and checks the front line. CanSteer is the gate
 * they share with the joystick's lock: without it no input moves the hero. Two further systems
 * zero only the ratio, on a joystick lock or an ad.
 */
#pragma once

#include "game/core/prelude.h"
#include "game/core/queries.h"

/// The view moves the hero only in the frames in which his velocity is set.
inline void HaltHero(GameEntity& hero) {
    // Velocity is set to zero, not removed, because PlayerMoveObserverSystem finds the hero only
    // while he has the component and could not note the stop otherwise.
    hero.ReplaceVelocity({});
    hero.ReplaceVelocityRatio(0);
}

inline bool CanSteer(const GameEntity& joystick) {
    // A joystick that has never been switched on or off lacks the component, so its presence is
    // tested before the value is read.
    return joystick.hasJoystickActive() && joystick.joystickActive().value;
}

/// The hero runs the way he faces, and turns towards the stick by one step a frame.
class PlayerGamePadMoveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerGamePadMoveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::JoystickDirection())),
          _heroes(game.GetGroup(GameMatcher::AllOf(
              GameMatcher::Player(), GameMatcher::Position(), GameMatcher::Rotation(), GameMatcher::MovementSpeed(),
              GameMatcher::TurningSpeed(), GameMatcher::AccelerationCurve(), GameMatcher::Alive()))),
          _fliers(game.GetGroup(GameMatcher::ElytraActive())) {}

private:
    bool Filter(const GameEntity& joystick) const override {
        return joystick.hasJoystickDirectionAngle() && CanSteer(joystick);
    }

    void React(GameEntity& joystick) override {
        // While anyone flies with the elytra, stick input is dropped for every hero and his
        // velocity and rotation stay as they were.
        if (_fliers.Find([](const GameEntity& flier) { return flier.elytraActive().value; })) return;

        const Quaternion heading = Quaternion::AngleAxis(joystick.joystickDirectionAngle().value, Vector3::Up());
        const float sqrDeflection = joystick.joystickDirection().value.SqrMagnitude();
        for (GameEntity& hero : _heroes) {
            const float topSpeed = hero.movementSpeed().value;
            // The curve is read at the squared deflection: a stick pushed to 0.5 looks up 0.25,
            // not 0.5.
            const Vector3 velocity =
                hero.transform().value->Forward() * (topSpeed * hero.accelerationCurve().value.Evaluate(sqrDeflection));
            hero.ReplaceVelocity(velocity);
            // Both speeds are squared, so half of top speed gives 0.25 and full speed gives 1. Top
            // speed must not be zero.
            hero.ReplaceVelocityRatio(velocity.SqrMagnitude() / (topSpeed * topSpeed));
            // A centred stick points nowhere, though its angle reads "up".
            if (sqrDeflection == 0) continue;
            // No frame time enters here, so turningSpeed is the step of one reaction, not a rate
            // per second.
            hero.ReplaceRotation(RotateTowards(hero.rotation().value, heading, hero.turningSpeed().value));
        }
    }

    GameGroup& _heroes;
    GameGroup& _fliers;
};

class PlayerEndMoveReactSystem final : public ReactiveSystem<InputEntity> {
public:
    PlayerEndMoveReactSystem(GameContext& game, InputContext& input)
        : ReactiveSystem(input, Added(InputMatcher::TouchPhase())),
          _heroes(game.GetGroup(GameMatcher::Player())),
          _joysticks(game.GetGroup(GameMatcher::Joystick())) {}

private:
    bool Filter(const InputEntity& touch) const override {
        return touch.touchPhase().value == TouchPhase::Ended || touch.touchPhase().value == TouchPhase::Canceled;
    }

    void React(InputEntity& /*touch*/) override {
        // If no joystick can steer, the end of a touch leaves the hero's velocity alone.
        if (!_joysticks.Find(CanSteer)) return;
        for (GameEntity& hero : _heroes) HaltHero(hero);
    }

    GameGroup& _heroes;
    GameGroup& _joysticks;
};

/// Notes whether the hero stands still, and since when.
class PlayerMoveObserverSystem final : public ExecuteSystem {
public:
    explicit PlayerMoveObserverSystem(GameContext& game)
        : _heroes(
              game.GetGroup(GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::Velocity(), GameMatcher::Stop()))) {}

    void Execute() override {
        for (GameEntity& hero : _heroes) {
            // An exact comparison is enough, since HaltHero writes a true zero.
            const bool isStopped = hero.velocity().value.SqrMagnitude() == 0;
            hero.isStopped(isStopped);
            // A stop time of 0 stands for moving. A hero who halts at 12.5 keeps 12.5 through the
            // following still frames, because only a 0 is overwritten, and gets 0 again once he
            // moves.
            if (isStopped && hero.stop().time == 0) hero.ReplaceStop(Time::Now());
            if (!isStopped && hero.stop().time > 0) hero.ReplaceStop(0);
        }
    }

private:
    GameGroup& _heroes;
};

/// Looks on which side of the front line the hero is, whenever he is steered.
class PlayerBeyondFrontBorderLineObserverSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerBeyondFrontBorderLineObserverSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::Velocity())),
          _borders(game.GetGroup(GameMatcher::AllOf(GameMatcher::FrontBorder(), GameMatcher::FrontBorderLine()))) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isPlayer() && entity.isAlive(); }

    void React(GameEntity& hero) override {
        for (const GameEntity& border : _borders) {
            // A hero exactly on the line does not count as beyond it. With several borders, the
            // last one visited decides.
            hero.isPlayerBeyondFrontBorderLine(PositionOf(hero).z > border.frontBorderLine().value);
        }
    }

    GameGroup& _borders;
};

/// Keeps the hero from running on the spot when something of `E`'s context takes the steering away.
template <class E>
class StopRunAnimationSystem : public BatchReactiveSystem<E> {
protected:
    // The cause may live in another context than the heroes, which are always taken from the game
    // context. A derived class can narrow the cause with its own Filter.
    StopRunAnimationSystem(GameContext& game, ContextOf<E>& context, const Matcher<E>& cause)
        : BatchReactiveSystem<E>(context, Added(cause)),
          _heroes(game.GetGroup(
              GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::VelocityRatio(), GameMatcher::MovementSpeed()))) {}

private:
    void ReactToAll(EntityBatch<E> /*causes*/) final {
        // Runs once for the whole batch, however many causes it holds, and leaves the velocity
        // itself untouched.
        for (GameEntity& hero : _heroes) hero.ReplaceVelocityRatio(0);
    }

    GameGroup& _heroes;
};

class PlayerZeroVelocityIfJoyStickOffReactSystem final : public StopRunAnimationSystem<GameEntity> {
public:
    explicit PlayerZeroVelocityIfJoyStickOffReactSystem(GameContext& game)
        : StopRunAnimationSystem(game, game, GameMatcher::JoystickActive()) {}

private:
    // JoystickActive is replaced on release as well as on locking, so only a joystick that cannot
    // steer may pass.
    bool Filter(const GameEntity& entity) const override { return entity.isJoystick() && !CanSteer(entity); }
};

class PlayerZeroVelocityIfAdvRewardShowreactsystem final : public StopRunAnimationSystem<AdvEntity> {
public:
    PlayerZeroVelocityIfAdvRewardShowreactsystem(GameContext& game, AdvContext& adv)
        : StopRunAnimationSystem(game, adv,
                                 AdvMatcher::AnyOf(AdvMatcher::AdvShowRewarded(), AdvMatcher::AdvShowInterstitial())) {}
};
