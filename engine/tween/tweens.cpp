/*
 * Builds tweens that move, scale, turn, shake or blend values and hands them to the TweenRunner
 * service. Apart from timers and sequences, each comes down to two functions: one reads the start
 * into a note, the other writes the value for a given progress from that note. Blend makes the
 * straight blends, while TurnShortest, TurnBy and Hop make other shapes; all of them pass the pair
 * to Start, which wraps it in a MotionOf. The functions hold a bare pointer or reference to the
 * object, so the tween must be tied to it with OwnedBy.
 */
#include "engine/tween/tweens.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/app/service.h"
#include "engine/math/random.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/motion.h"
#include "engine/tween/sequence_timeline.h"
#include "engine/tween/spline.h"
#include "engine/tween/tween_runner.h"

namespace Engine::Tweens {
namespace {

/// A motion made of two functions: `read(relative)` takes note of the start, and `write(note, progress)` moves.
template <class Read, class Write>
class MotionOf final : public Motion {
public:
    MotionOf(float duration, Read read, Write write)
        : Motion(duration), _read(std::move(read)), _write(std::move(write)) {}

private:
    // The relative flag is read here and not at construction, because `Relative()` is called on
    // the handle after the motion is made. A repeated call replaces the old note.
    void ReadStart() override { _note.emplace(_read(settings.relative)); }
    // Needs a note, so ReadStart must have run before.
    void Apply(float progress) override { _write(*_note, progress); }

    Read _read;
    Write _write;
    // Empty until the first ReadStart. The type is whatever `read` returns, such as a Span, a pair
    // of rotations or a Spline.
    std::optional<std::invoke_result_t<Read, bool>> _note;
};

template <class Read, class Write>
Tween Start(float duration, Read read, Write write) {
    return Service<TweenRunner>().Add(
        std::make_unique<MotionOf<Read, Write>>(duration, std::move(read), std::move(write)));
}

// A motion that writes nothing; only its duration and its callbacks count.
class Stillness final : public Motion {
public:
    explicit Stillness(float duration) : Motion(duration) {}

private:
    void Apply(float /*progress*/) override {}
};

// Span needs this sum for relative colours. It must stand above Span, because argument-dependent
// lookup does not search this unnamed namespace when the template is instantiated. Nothing is
// clamped, and alpha is added too: 0.75 and 0.75 give 1.5.
Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

template <class T>
struct Span {
    // With a start of 2 and a target of 3, a relative span ends at 5 and an absolute one at 3.
    Span(T start, T target, bool relative) : from(start), to(relative ? start + target : target) {}

    /// Ends on the target to the bit, which the blend alone would not.
    [[nodiscard]] T At(float progress) const { return progress == 1 ? to : LerpUnclamped(from, to, progress); }

    T from;
    T to;
};

// The getter runs only when the start is read. After that each step writes the whole value from
// the span, so a change made by others in the meantime is overwritten.
template <class T, class Get, class Set>
Tween Blend(SceneObject& owner, Get get, Set set, T target, float duration) {
    auto read = [get = std::move(get), target](bool relative) { return Span<T>(get(), target, relative); };
    auto write = [set = std::move(set)](const Span<T>& span, float progress) { set(span.At(progress)); };
    return Start(duration, std::move(read), std::move(write)).OwnedBy(owner);
}

/// One part of an object's pose. The object outlives every use, since its tweens die with it.
template <class T>
struct Property {
    SceneObject* object;
    T (SceneObject::*getter)() const;
    void (SceneObject::*setter)(T);

    [[nodiscard]] T Get() const { return (object->*getter)(); }
    void Set(T value) const { (object->*setter)(value); }
};

Property<Vector3> PositionOf(SceneObject& object) {
    return {&object, &SceneObject::Position, &SceneObject::SetPosition};
}
Property<Vector3> LocalPositionOf(SceneObject& object) {
    return {&object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition};
}
Property<Vector3> ScaleOf(SceneObject& object) {
    return {&object, &SceneObject::LocalScale, &SceneObject::SetLocalScale};
}
Property<Quaternion> RotationOf(SceneObject& object) {
    return {&object, &SceneObject::Rotation, &SceneObject::SetRotation};
}
Property<Quaternion> LocalRotationOf(SceneObject& object) {
    return {&object, &SceneObject::LocalRotation, &SceneObject::SetLocalRotation};
}

Tween BlendVector(Property<Vector3> property, Vector3 target, float duration) {
    const auto get = [property] { return property.Get(); };
    const auto set = [property](Vector3 value) { property.Set(value); };
    return Blend(*property.object, get, set, target, duration);
}

Tween BlendY(Property<Vector3> property, float target, float duration) {
    const auto get = [property] { return property.Get().y; };
    // Reads the vector afresh at each step and replaces only y, so an x or z that another tween
    // has just set survives. Writing 5 over (1, 2, 3) gives (1, 5, 3).
    const auto set = [property](float y) { property.Set(property.Get().WithY(y)); };
    return Blend(*property.object, get, set, target, duration);
}

Tween TurnShortest(Property<Quaternion> rotation, Quaternion target, float duration) {
    using Ends = std::pair<Quaternion, Quaternion>;
    // A relative target is multiplied on the right, so it turns about the object's own axes as
    // they stand at the start.
    const auto read = [=](bool relative) { return Ends(rotation.Get(), relative ? rotation.Get() * target : target); };
    const auto write = [rotation](const Ends& ends, float progress) {
        // The last step writes the target itself, since rounding in the slerp could leave it
        // slightly off.
        rotation.Set(progress == 1 ? ends.second : SlerpUnclamped(ends.first, ends.second, progress));
    };
    return Start(duration, read, write).OwnedBy(*rotation.object);
}

/// Euler angles are reported in 0..360, so rounding can make a start of 0 read as 360 and cancel a whole turn.
Vector3 StartAngles(Quaternion rotation) {
    constexpr float kAlmostATurn = 359.99f;
    // 359.995 becomes about -0.005, so a blend to 360 makes a whole turn instead of moving 0.005
    // degrees; 350 stays 350.
    const auto unwrap = [](float angle) { return angle > kAlmostATurn ? angle - 360 : angle; };
    const Vector3 angles = rotation.EulerAngles();
    return {unwrap(angles.x), unwrap(angles.y), unwrap(angles.z)};
}

Tween Turn(Property<Quaternion> rotation, Vector3 angles, float duration, RotateMode mode) {
    if (mode == RotateMode::Shortest) return TurnShortest(rotation, Quaternion::Euler(angles), duration);
    // Any other mode blends the three angles as plain numbers, so going from 0 to 720 makes two
    // whole turns, which a blend between two rotations would lose.
    const auto get = [rotation] { return StartAngles(rotation.Get()); };
    const auto set = [rotation](Vector3 value) { rotation.Set(Quaternion::Euler(value)); };
    return Blend(*rotation.object, get, set, angles, duration);
}

/// Turns the object from its starting rotation by the Euler angles that `anglesAt(progress)` gives.
template <class AnglesAt>
Tween TurnBy(SceneObject& object, float duration, AnglesAt anglesAt) {
    // The relative flag is ignored, because the angles are offsets from the starting rotation in
    // any case.
    const auto read = [&object](bool) { return object.LocalRotation(); };
    auto write = [&object, anglesAt = std::move(anglesAt)](Quaternion rest, float progress) {
        // Works from the noted rotation and not the present one, so the steps do not pile up and
        // angles of 0 bring the object back to rest.
        object.SetLocalRotation(rest * Quaternion::Euler(anglesAt(progress)));
    };
    return Start(duration, read, std::move(write)).OwnedBy(object);
}

/// A parabola that is 0 at every whole number and 1 midway between them.
float Arc(float hops) {
    // Keeps the fraction within the current hop: 2.25 leaves 0.25, which gives 4 * 0.25 * 0.75 =
    // 0.75.
    const float part = hops - std::floor(hops);
    return 4 * part * (1 - part);
}

Tween Hop(Property<Vector3> position, Vector3 target, float height, int hops, float duration) {
    const auto read = [=](bool relative) { return Span<Vector3>(position.Get(), target, relative); };
    const auto write = [=](const Span<Vector3>& line, float progress) {
        // Fewer than one hop counts as one. With 2 hops and a height of 3, progress 0.25 is the
        // top of the first arc and lifts by 3. The clamp keeps an ease that overshoots from
        // starting another arc, while the line below may still run past the target.
        const float lift = height * Arc(Clamp01(progress) * static_cast<float>(std::max(hops, 1)));
        position.Set(line.At(progress) + Vector3::Up() * lift);
    };
    return Start(duration, read, write).OwnedBy(*position.object);
}

/// The turning points of a shake as shares of its strength: from rest, to alternate sides ever more weakly, to rest.
std::vector<float> ShakePeaks(int swings, float randomness) {
    std::vector<float> peaks{0};
    // Four swings without randomness give 0, 1, -0.75, 0.5, -0.25, 0, so the list is always two
    // longer than the number of swings.
    for (int swing = 0; swing < swings; ++swing) {
        const float fade = 1 - static_cast<float>(swing) / static_cast<float>(swings);
        // Randomness scales the drawn value: 90 takes half of it, and 180 or more takes all of it.
        const float weakening = CosmeticRandom().Value() * Clamp01(randomness / 180);
        peaks.push_back((swing % 2 == 0 ? fade : -fade) * (1 - weakening));
    }
    peaks.push_back(0);
    return peaks;
}

void FaceAlong(SceneObject& object, const Spline& path, float progress, float lookAhead) {
    // At the very end nothing lies ahead, so the last bit of the path gives the direction.
    constexpr float kLastBit = 0.001f;
    // The near point stops at 0.999 of the path, so that the two points do not coincide at the
    // end.
    const Vector3 direction = path.At(progress + lookAhead) - path.At(std::min(progress, 1 - kLastBit));
    // Points that nearly coincide give no usable direction, so the object keeps its rotation.
    if (direction.Magnitude() > kTinyLength) object.SetRotation(Quaternion::LookRotation(direction));
}

}  // namespace

Tween Move(SceneObject& object, Vector3 target, float duration) {
    return BlendVector(PositionOf(object), target, duration);
}

Tween LocalMove(SceneObject& object, Vector3 target, float duration) {
    return BlendVector(LocalPositionOf(object), target, duration);
}

Tween MoveY(SceneObject& object, float target, float duration) {
    return BlendY(PositionOf(object), target, duration);
}

Tween LocalMoveY(SceneObject& object, float target, float duration) {
    return BlendY(LocalPositionOf(object), target, duration);
}

Tween Scale(SceneObject& object, Vector3 target, float duration) {
    return BlendVector(ScaleOf(object), target, duration);
}

Tween ScaleY(SceneObject& object, float target, float duration) {
    return BlendY(ScaleOf(object), target, duration);
}

Tween Rotate(SceneObject& object, Vector3 angles, float duration, RotateMode mode) {
    return Turn(RotationOf(object), angles, duration, mode);
}

Tween LocalRotate(SceneObject& object, Vector3 angles, float duration, RotateMode mode) {
    return Turn(LocalRotationOf(object), angles, duration, mode);
}

Tween LocalRotateTo(SceneObject& object, Quaternion target, float duration) {
    return TurnShortest(LocalRotationOf(object), target, duration);
}

Tween Spin(SceneObject& object, Vector3 angles, float duration) {
    // Scales the angles as numbers, so a spin of 720 stands at 360 when the eased progress is 0.5.
    return TurnBy(object, duration, [angles](float progress) { return angles * progress; });
}

Tween Jump(SceneObject& object, Vector3 target, float height, int hops, float duration) {
    return Hop(PositionOf(object), target, height, hops, duration);
}

Tween LocalJump(SceneObject& object, Vector3 target, float height, int hops, float duration) {
    return Hop(LocalPositionOf(object), target, height, hops, duration);
}

Tween PunchScale(SceneObject& object, Vector3 punch, float duration) {
    const auto read = [&object](bool) { return object.LocalScale(); };
    const auto write = [&object, punch](Vector3 rest, float progress) {
        // A single arc: no change at progress 0 and 1, the full punch at 0.5. Under the default
        // out-quad ease that peak comes after about 29 percent of the duration.
        object.SetLocalScale(rest + punch * Arc(Clamp01(progress)));
    };
    return Start(duration, read, write).OwnedBy(object);
}

Tween ShakeRotation(SceneObject& object, Vector3 strength, int swingsPerSecond, float randomness, float duration) {
    // The product is cut to a whole number: 10 a second for 0.25 seconds gives 2 swings. Even the
    // shortest shake keeps one.
    const int swings = std::max(static_cast<int>(static_cast<float>(swingsPerSecond) * duration), 1);
    // The peaks are drawn once, when the tween is made, so every loop and restart repeats the same
    // swings.
    auto anglesAt = [strength, peaks = ShakePeaks(swings, randomness)](float progress) {
        // Five swings give 7 peaks and 6 stretches between them, so progress 0.25 lands at 1.5,
        // halfway from peak 1 to peak 2.
        const float place = Clamp01(progress) * static_cast<float>(peaks.size() - 1);
        // At progress 1 the place is the last peak, which has no successor. Stepping back one
        // stretch keeps `index + 1` in range and still yields the final 0.
        const std::size_t index = std::min(static_cast<std::size_t>(place), peaks.size() - 2);
        return strength * Lerp(peaks[index], peaks[index + 1], place - static_cast<float>(index));
    };
    // A linear ease spaces the swings evenly in time; a later call to `Eased` on the handle
    // replaces it.
    return TurnBy(object, duration, std::move(anglesAt)).Eased(Ease::Linear);
}

Tween Path(SceneObject& object, std::vector<Vector3> points, float duration, PathOptions options) {
    auto read = [&object, options, points = std::move(points)](bool) {
        // The curve begins where the object stands when the start is read, not where it stood when
        // the tween was made. The points are copied, so the start can be read again.
        std::vector<Vector3> all{object.Position()};
        all.insert(all.end(), points.begin(), points.end());
        return Spline(std::move(all), options.resolution);
    };
    const auto write = [&object, options](const Spline& path, float progress) {
        object.SetPosition(path.At(progress));
        if (options.lookAhead > 0) FaceAlong(object, path, progress, options.lookAhead);
    };
    return Start(duration, std::move(read), write).OwnedBy(object);
}

Tween Value(SceneObject& owner, std::function<float()> get, std::function<void(float)> set, float target,
            float duration) {
    // The type of the target picks the Span that Blend uses; the overloads below differ in nothing
    // else.
    return Blend(owner, std::move(get), std::move(set), target, duration);
}

Tween Value(SceneObject& owner, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 target,
            float duration) {
    return Blend(owner, std::move(get), std::move(set), target, duration);
}

Tween Value(SceneObject& owner, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 target,
            float duration) {
    return Blend(owner, std::move(get), std::move(set), target, duration);
}

Tween Value(SceneObject& owner, std::function<Color()> get, std::function<void(Color)> set, Color target,
            float duration) {
    return Blend(owner, std::move(get), std::move(set), target, duration);
}

Tween Progress(SceneObject& owner, std::function<void(float)> set, float duration) {
    // Blends from a constant 0 to 1, so the setter receives the progress itself. A relative target
    // changes nothing, as 0 + 1 is still 1.
    return Blend(
        owner, [] { return 0.0f; }, std::move(set), 1.0f, duration);
}

Tween Timer(float duration) {
    // No object ends this tween, so call `OwnedBy` if its callbacks capture one.
    return Service<TweenRunner>().Add(std::make_unique<Stillness>(duration));
}

Tween Sequence() {
    return Service<TweenRunner>().Add(std::make_unique<SequenceTimeline>());
}

Tween Sequence(SceneObject& owner) {
    return Sequence().OwnedBy(owner);
}

void KillAll() {
    Service<TweenRunner>().KillAll();
}

}  // namespace Engine::Tweens
