/*
 * Keeps the clock of a tween and turns it into a loop number and a fraction of that loop, which
 * subclasses show. A frame update moves the time forwards with callbacks, or backwards with only
 * `onUpdate`. Control calls that interrupt raise a counter, by which a running callback's caller
 * learns that it must stop. Nested timelines are driven by their parent and look to the root for
 * that counter.
 */
#include "engine/tween/timeline.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/app/log.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void Timeline::AddOwner(SceneObject& owner) {
    _owners.emplace_back(&owner);
}

bool Timeline::IsOrphan() const {
    return std::any_of(_owners.begin(), _owners.end(),
                       [](const Ref<SceneObject>& owner) { return !owner || owner->IsDestroyed(); });
}

double Timeline::Length() const {
    if (settings.loops == Tween::kForever) return std::numeric_limits<double>::infinity();
    return settings.delay + _duration * settings.loops;
}

void Timeline::Update(double seconds) {
    if (IsOrphan()) Kill();
    if (!_playing) return;
    if (!_backwards) {
        RunTo(_time + seconds);
        return;
    }
    RunBackTo(_time - seconds);
    // Settled before the callback, which may pause or turn the tween itself.
    _playing = _time > 0;
    Fire(settings.onUpdate);
}

bool Timeline::RunTo(double time) {
    _time = time;
    if (_time + kSlack < settings.delay) return true;
    // `onStart` comes first, so the start value read next includes what it changed. Going back to
    // 0 rearms `onStart`, but the start value is read only once.
    if (!std::exchange(_started, true) && !Fire(settings.onStart)) return false;
    if (!std::exchange(_hasStartValue, true)) ReadStart();
    if (!RunLoops() || !Fire(settings.onUpdate)) return false;
    return _time + kSlack < Length() || Finish();
}

/// Plays out every loop that has ended, so that a long frame skips no callback, and then the one under way.
bool Timeline::RunLoops() {
    while (true) {
        // With no delay, 2 seconds a loop and a time of 4.5, loops 0 and 1 are shown to their ends
        // and loop 2 at 0.25.
        const double intoLoop = _time - settings.delay - static_cast<double>(_loop) * _duration;
        if (intoLoop + kSlack < _duration) return Show(intoLoop > 0 ? intoLoop / _duration : 0);
        if (!Show(1)) return false;
        if (IsLastLoop()) return true;
        ++_loop;
        // Puts the value back to its start and rearms a sequence's steps for the next loop.
        if (settings.loop == Loop::Restart) Retreat(0);
        // Endless loops that take no time run one a frame.
        if (_duration < kSlack && settings.loops == Tween::kForever) return true;
    }
}

bool Timeline::Show(double fraction) {
    if (!IsReturnLoop()) return Advance(fraction);
    Retreat(1 - fraction);
    return true;
}

bool Timeline::Finish() {
    _time = Length();
    _complete = true;
    _playing = false;
    const bool undisturbed = Fire(settings.onComplete);
    // Asked again after `onComplete`, which may have rewound or replayed the tween. A nested one
    // stays alive, as its sequence may play it again.
    if (_complete && !_playing && !settings.kept && !IsNested()) Kill();
    return undisturbed;
}

void Timeline::RunBackTo(double time) {
    _time = time < kSlack ? 0 : std::min(time, Length());
    _complete = false;
    if (_time == 0) _started = false;
    if (!_hasStartValue) return;

    const double played = std::max(_time - settings.delay, 0.0);
    const double loops = _duration > 0 ? played / _duration : 0;
    // A time right on a boundary counts as the end of the earlier loop: 4 seconds played at 2 a
    // loop is loop 1 at fraction 1, not loop 2 at 0.
    _loop = static_cast<std::int64_t>(std::max(loops - kSlack, 0.0));
    const double fraction = std::min(loops - static_cast<double>(_loop), 1.0);
    Retreat(IsReturnLoop() ? 1 - fraction : fraction);
}

void Timeline::Play() {
    _playing = _backwards ? _time > 0 : !_complete;
}

void Timeline::Turn(bool backwards) {
    if (_backwards != backwards) ++_interruptions;
    _backwards = backwards;
    // Without this, `Play` would be undone by `IsPlaying`, which is false for a complete tween.
    if (backwards && _time > 0) _complete = false;
    Play();
}

void Timeline::Pause() {
    ++_interruptions;
    _playing = false;
}

void Timeline::Rewind() {
    Pause();
    _backwards = false;
    RunBackTo(0);
}

void Timeline::Kill() {
    Pause();
    _dead = true;
}

// Gives false when the callback paused, rewound, killed or reversed the root, or left it orphaned.
// The root is what counts, since stopping a sequence must also stop the child whose callback did
// it.
bool Timeline::Fire(Tween::Callback& callback) {
    if (!callback) return true;
    const Timeline& root = Root();
    const std::uint32_t interruptions = root._interruptions;

    // Held aside while it runs, because it may install its own successor.
    Tween::Callback running = std::exchange(callback, nullptr);
    Guarded(running);
    // The old callback returns only if no new one was set meanwhile.
    if (!callback) callback = std::move(running);

    return root._interruptions == interruptions && !root.IsOrphan();
}

}  // namespace Engine
