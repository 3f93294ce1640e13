#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/curve.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_handle.h"

namespace Engine {

/// What a `Tween` handle stands for: the clock, loops and callbacks that a single motion and a sequence share.
///
/// Any callback may restart, pause or kill the tween that is calling it. So every function that runs callbacks
/// answers whether its caller may go on, and a caller that is told no returns without touching anything.
class Timeline {
public:
    /// Forgives the rounding of summed frame times, so that half a second takes 30 frames and not 31.
    static constexpr double kSlack = 1e-6;

    struct Settings {
        Ease ease = Ease::OutQuad;
        std::optional<Curve> curve;  ///< Takes the place of `ease`.
        double delay = 0;
        int loops = 1;
        Loop loop = Loop::Restart;
        bool relative = false;
        bool kept = false;
        Tween::Callback onStart;
        Tween::Callback onUpdate;
        Tween::Callback onComplete;
    };

    virtual ~Timeline() = default;

    Settings settings;

    void AddOwner(SceneObject& owner);
    void NestIn(Timeline& parent) { _parent = &parent; }

    /// One frame of a timeline that is in no sequence.
    void Update(double seconds);

    /// Runs forwards to `time`, which counts from before the delay, with callbacks.
    bool RunTo(double time);
    /// Goes back to `time` without callbacks.
    void RunBackTo(double time);

    void Play();
    void Turn(bool backwards);
    void Pause();
    void Rewind();
    virtual void Kill();

    /// Delay and all loops; infinite for an endless one.
    [[nodiscard]] double Length() const;
    [[nodiscard]] virtual bool IsOrphan() const;
    [[nodiscard]] bool IsDead() const { return _dead; }
    [[nodiscard]] bool IsComplete() const { return _complete; }
    [[nodiscard]] bool IsNested() const { return _parent != nullptr; }
    [[nodiscard]] bool IsPlaying() const { return Root()._playing && !_complete; }
    [[nodiscard]] const Timeline& Root() const { return _parent != nullptr ? _parent->Root() : *this; }

protected:
    explicit Timeline(double duration) : _duration(duration) {}

    /// Called once, at the first update after the delay.
    virtual void ReadStart() {}
    /// Shows `fraction` of one loop, arriving from an earlier moment of it.
    virtual bool Advance(double fraction) = 0;
    /// Shows `fraction` of one loop, arriving from a later moment of it.
    virtual void Retreat(double fraction) = 0;

    bool Fire(Tween::Callback& callback);

    /// Seconds of one loop.
    double _duration;

private:
    bool RunLoops();
    bool Show(double fraction);
    bool Finish();
    [[nodiscard]] bool IsLastLoop() const { return settings.loops != Tween::kForever && _loop + 1 >= settings.loops; }
    [[nodiscard]] bool IsReturnLoop() const { return settings.loop == Loop::Yoyo && _loop % 2 == 1; }

    Timeline* _parent = nullptr;
    std::vector<Ref<SceneObject>> _owners;
    double _time = 0;
    std::int64_t _loop = 0;
    std::uint32_t _interruptions = 0;
    bool _hasStartValue = false;
    bool _started = false;
    bool _playing = true;
    bool _backwards = false;
    bool _complete = false;
    bool _dead = false;
};

}  // namespace Engine
