#pragma once

#include <functional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/tween/rotate_mode.h"
#include "engine/tween/tween_handle.h"

/// Makes tweens. Each plays by itself from the next update, on inactive objects too; reads its start value at that
/// first update; and dies with the object it animates. Durations are seconds of game time and may be 0.
namespace Engine::Tweens {

Tween Move(SceneObject& object, Vector3 target, float duration);
Tween LocalMove(SceneObject& object, Vector3 target, float duration);
/// These change one coordinate and leave the others to whoever else moves the object.
Tween MoveY(SceneObject& object, float target, float duration);
Tween LocalMoveY(SceneObject& object, float target, float duration);

Tween Scale(SceneObject& object, Vector3 target, float duration);
Tween ScaleY(SceneObject& object, float target, float duration);

/// `angles` are Euler angles in degrees.
Tween Rotate(SceneObject& object, Vector3 angles, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(SceneObject& object, Vector3 angles, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotateTo(SceneObject& object, Quaternion target, float duration);
/// Adds `angles` degrees about the object's own axes; 720 is two whole turns.
Tween Spin(SceneObject& object, Vector3 angles, float duration);

/// Goes to the target in `hops` arcs, each rising `height` above the straight line.
Tween Jump(SceneObject& object, Vector3 target, float height, int hops, float duration);
/// The same in the parent's space, so it follows a parent that moves.
Tween LocalJump(SceneObject& object, Vector3 target, float height, int hops, float duration);

/// Swells the scale by `punch` and returns to rest.
Tween PunchScale(SceneObject& object, Vector3 punch, float duration);

/// Rocks the object by up to `strength` degrees, `swingsPerSecond` times a second, fading out to rest.
/// `randomness`, from 0 to 180, makes the swings uneven.
Tween ShakeRotation(SceneObject& object, Vector3 strength, int swingsPerSecond, float randomness, float duration);

struct PathOptions {
    /// Above 0, the object faces the point that lies this share of the whole path ahead.
    float lookAhead = 0;
    /// Pieces into which each stretch between two points is cut to measure its length.
    int resolution = 10;
};

/// A Catmull-Rom curve from the present position through the world `points`, travelled evenly but for the ease.
Tween Path(SceneObject& object, std::vector<Vector3> points, float duration, PathOptions options = {});

/// Tweens anything that can be read and written. It dies with `owner`, so `get` and `set` may safely capture a
/// pointer to that object or to one of its behaviours.
Tween Value(SceneObject& owner, std::function<float()> get, std::function<void(float)> set, float target,
            float duration);
Tween Value(SceneObject& owner, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 target,
            float duration);
Tween Value(SceneObject& owner, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 target,
            float duration);
Tween Value(SceneObject& owner, std::function<Color()> get, std::function<void(Color)> set, Color target,
            float duration);

/// Hands `set` the eased progress from 0 to 1, for what is no straight blend, such as a gradient.
Tween Progress(SceneObject& owner, std::function<void(float)> set, float duration);

/// Changes nothing and has no owner; its start and completion callbacks do the work.
Tween Timer(float duration);

/// An empty sequence, to be filled with `Then`, `With`, `Wait` and `Call`. It also dies with the object of any step.
Tween Sequence();
Tween Sequence(SceneObject& owner);

/// Kills every tween without completing it.
void KillAll();

}  // namespace Engine::Tweens
