/*
 * Reads the engine's touches and publishes them on a single touch entity, to which other systems
 * react. TouchSystem writes a phase and the matching position while exactly one finger is
 * reported. When the phase becomes Ended, SwipeSystem compares the down and up positions and may
 * add a swipe direction to the same entity.
 */
#pragma once

#include "engine/app/input.h"
#include "game/core/prelude.h"

namespace Core::Input {

/// Publishes the one finger that counts, anew in every frame in which it is down.
class TouchSystem final : public ExecuteSystem {
public:
    explicit TouchSystem(InputContext& input) {
        input.isTouchData(true);
        _inputDataEntity = input.touchDataEntity();
        // All three positions exist from the start, so SwipeSystem can subtract them without
        // testing for them.
        _inputDataEntity->ReplaceTouchDownPosition({});
        _inputDataEntity->ReplaceTouchMovePosition({});
        _inputDataEntity->ReplaceTouchUpPosition({});
    }

    void Execute() override {
        const InputState& state = Service<InputState>();
        // With no finger or several, the entity keeps its last phase and positions and nothing is
        // triggered.
        if (state.Touches().size() != 1) return;

        switch (state.Touches().front().phase) {
            case TouchPhase::Began:
                _inputDataEntity->ReplaceTouchPhase(TouchPhase::Began);
                _inputDataEntity->ReplaceTouchDownPosition(state.PointerPosition());
                break;
            case TouchPhase::Moved:
            // A resting finger is published as Moved, so systems that follow the finger keep
            // running while it is held still.
            case TouchPhase::Stationary:
                _inputDataEntity->ReplaceTouchPhase(TouchPhase::Moved);
                _inputDataEntity->ReplaceTouchMovePosition(state.PointerPosition());
                break;
            case TouchPhase::Ended:
                _inputDataEntity->ReplaceTouchPhase(TouchPhase::Ended);
                _inputDataEntity->ReplaceTouchUpPosition(state.PointerPosition());
                break;
            case TouchPhase::Canceled:
                break;
        }
    }

private:
    EntityRef<InputEntity> _inputDataEntity;
};

/// Names a finished stroke after the side it came from: a finger drawn down the screen is `Up`.
class SwipeSystem final : public ReactiveSystem<InputEntity> {
public:
    explicit SwipeSystem(InputContext& input) : ReactiveSystem(input, Added(InputMatcher::TouchPhase())) {}

private:
    /// Pixels.
    static constexpr float MinSwipeDist = 100;

    bool Filter(const InputEntity& touch) const override { return touch.touchPhase().value == TouchPhase::Ended; }

    void React(InputEntity& touch) override {
        // Start minus end, hence the naming by origin. From (300, 800) to (320, 500) the stroke is
        // (-20, 300): mostly vertical with a positive y, so `Up`.
        const Vector2 stroke = touch.touchDownPosition().value - touch.touchUpPosition().value;
        if (!SwipeDistanceCheckMet(stroke)) return;
        if (IsVerticalSwipe(stroke)) {
            touch.ReplaceTouchSwipeDirection(stroke.y > 0 ? SwipeDirection::Up : SwipeDirection::Down);
        } else {
            touch.ReplaceTouchSwipeDirection(stroke.x > 0 ? SwipeDirection::Right : SwipeDirection::Left);
        }
    }

    // One axis alone must exceed the minimum. A diagonal of 90 by 90 pixels is no swipe, though it
    // is about 127 long.
    static bool SwipeDistanceCheckMet(Vector2 stroke) {
        return VerticalMovementDistance(stroke) > MinSwipeDist || HorizontalMovementDistance(stroke) > MinSwipeDist;
    }
    // A tie counts as horizontal.
    static bool IsVerticalSwipe(Vector2 stroke) {
        return VerticalMovementDistance(stroke) > HorizontalMovementDistance(stroke);
    }
    static float VerticalMovementDistance(Vector2 stroke) { return std::abs(stroke.y); }
    static float HorizontalMovementDistance(Vector2 stroke) { return std::abs(stroke.x); }
};

class TouchDetectSystems final : public Systems {
public:
    explicit TouchDetectSystems(InputContext& input) {
        // Comes first so that SwipeSystem finds the phase and the up position already written.
        Add<TouchSystem>(input);
        Add<SwipeSystem>(input);
    }
};

}  // namespace Core::Input
