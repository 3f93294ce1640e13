#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace Engine {

class Curve;
class SceneObject;

/// What a tween does when one loop ends and another follows.
enum class Loop : std::uint8_t {
    Restart,  ///< Jumps back to the start.
    Yoyo,     ///< Runs back the way it came, so two loops are out and back.
};

/// A handle to a tween or a sequence; engine/tween/tweens.h makes them. Copies name the same tween, and dropping
/// them all does not stop it. Every operation on an empty handle, or on one whose tween is over, does nothing.
///
///     _pulse = Tweens::Scale(sign, big, 0.4f).Eased(Ease::Linear).Looped(Tween::kForever, Loop::Yoyo);
///     Tweens::Sequence(owner).Wait(0.4f).Call([this] { Puff(); }).Then(Tweens::MoveY(chest, 0, 1));
class Tween {
public:
    using Callback = std::function<void()>;
    static constexpr int kForever = -1;

    Tween() = default;

    // Settings. Each returns the handle, so that they chain.

    /// Replaces the default ease, out-quad. A sequence itself always runs evenly.
    Tween Eased(Ease ease) const;
    /// The curve is stretched over the tween's time, and the tween ends on its target whatever the last key says.
    Tween Eased(const Curve& curve) const;
    /// Waits before the first loop, after a restart too.
    Tween Delayed(float seconds) const;
    /// `count` runs in all, or `kForever`. May be changed while it plays.
    Tween Looped(int count, Loop loop = Loop::Restart) const;
    /// The target of a move, scale, rotation, jump or value is an offset from the start value.
    Tween Relative() const;
    /// Survives its completion, to be restarted or played backwards.
    Tween Kept() const;
    /// Dies without completing when `owner` is destroyed, as it already does with the object it animates.
    Tween OwnedBy(SceneObject& owner) const;
    /// Called at the first update after the delay, and again after each restart or rewind.
    Tween OnStart(Callback callback) const;
    /// Called in every frame in which the tween advances, after its value is written.
    Tween OnUpdate(Callback callback) const;
    /// Called when the last loop ends; not on coming back to the start, nor on being killed.
    Tween OnComplete(Callback callback) const;

    // Steps of a sequence. A tween handed to a sequence is played, paused and killed only with that sequence.

    /// Plays `step` after everything added so far.
    Tween Then(Tween step) const;
    /// Plays `step` from the moment at which the step added last begins.
    Tween With(Tween step) const;
    Tween Wait(float seconds) const;
    Tween Call(Callback callback) const;

    // Control.

    /// Goes on from where it stands, in its present direction. Does nothing to a completed tween.
    Tween Play() const;
    Tween PlayForward() const;
    /// Runs back to the start value and stops there.
    Tween PlayBackwards() const;
    Tween Pause() const;
    /// Restores the start value and plays forwards, delay included.
    Tween Restart() const;
    /// Restores the start value and stops.
    Tween Rewind() const;
    /// Ends it where it stands, without completing.
    void Kill() const;

    /// Whether the tween still exists: playing, paused, or completed and kept.
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

private:
    friend class TweenRunner;
    Tween(std::uint32_t slot, std::uint32_t serial) : _slot(slot), _serial(serial) {}

    std::uint32_t _slot = 0;
    std::uint32_t _serial = 0;  // 0 in an empty handle
};

}  // namespace Engine
