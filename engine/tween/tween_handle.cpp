/*
 * Turns each call on a Tween handle into a change on the Timeline it names. A handle holds just a
 * slot and a serial, so the methods look the timeline up through the TweenRunner service on every
 * call and do nothing when that gives null. Settings and steps reach nested timelines too, while
 * the play controls and Kill pass over a timeline that is a step of a sequence.
 */
#include "engine/tween/tween_handle.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/app/service.h"
#include "engine/tween/sequence_timeline.h"
#include "engine/tween/tween_runner.h"

namespace Engine {
namespace {

Timeline* Find(Tween tween) {
    // Without a runner service every handle counts as over, so its methods do nothing.
    const TweenRunner* runner = FindService<TweenRunner>();
    return runner != nullptr ? runner->Find(tween) : nullptr;
}

/// A step of a sequence has no clock of its own to control.
Timeline* FindUnnested(Tween tween) {
    Timeline* timeline = Find(tween);
    return timeline != nullptr && !timeline->IsNested() ? timeline : nullptr;
}

SequenceTimeline* FindSequence(Tween tween) {
    Timeline* timeline = Find(tween);
    // A handle that is empty or over passes quietly; the exception below is kept for a live tween
    // of another kind.
    if (timeline == nullptr) return nullptr;
    auto* sequence = dynamic_cast<SequenceTimeline*>(timeline);
    if (sequence == nullptr) throw std::logic_error("Only a sequence takes steps.");
    return sequence;
}

}  // namespace

Tween Tween::Eased(Ease ease) const {
    if (Timeline* timeline = Find(*this)) {
        timeline->settings.ease = ease;
        // Clears a curve set by an earlier call to the other overload, which would otherwise stay
        // beside the new ease.
        timeline->settings.curve.reset();
    }
    return *this;
}

Tween Tween::Eased(const Curve& curve) const {
    if (Timeline* timeline = Find(*this)) timeline->settings.curve = curve;
    return *this;
}

Tween Tween::Delayed(float seconds) const {
    // A negative delay becomes 0.
    if (Timeline* timeline = Find(*this)) timeline->settings.delay = std::max(seconds, 0.0f);
    return *this;
}

Tween Tween::Looped(int count, Loop loop) const {
    if (Timeline* timeline = Find(*this)) {
        // Any negative count means forever and 0 is raised to 1: -5 stores `kForever`, 0 stores 1
        // and 3 stores 3.
        timeline->settings.loops = count < 0 ? kForever : std::max(count, 1);
        timeline->settings.loop = loop;
    }
    return *this;
}

Tween Tween::Relative() const {
    if (Timeline* timeline = Find(*this)) timeline->settings.relative = true;
    return *this;
}

Tween Tween::Kept() const {
    if (Timeline* timeline = Find(*this)) timeline->settings.kept = true;
    return *this;
}

Tween Tween::OwnedBy(SceneObject& owner) const {
    if (Timeline* timeline = Find(*this)) timeline->AddOwner(owner);
    return *this;
}

Tween Tween::OnStart(Callback callback) const {
    // There is one callback for each event, so a second call replaces the first.
    if (Timeline* timeline = Find(*this)) timeline->settings.onStart = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(Callback callback) const {
    if (Timeline* timeline = Find(*this)) timeline->settings.onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(Callback callback) const {
    if (Timeline* timeline = Find(*this)) timeline->settings.onComplete = std::move(callback);
    return *this;
}

Tween Tween::Then(Tween step) const {
    SequenceTimeline* sequence = FindSequence(*this);
    Timeline* child = Find(step);
    // If the sequence is over, the step is left alone and goes on as a tween of its own.
    if (sequence != nullptr && child != nullptr) sequence->Append(*child);
    return *this;
}

Tween Tween::With(Tween step) const {
    SequenceTimeline* sequence = FindSequence(*this);
    Timeline* child = Find(step);
    if (sequence != nullptr && child != nullptr) sequence->Join(*child);
    return *this;
}

Tween Tween::Wait(float seconds) const {
    if (SequenceTimeline* sequence = FindSequence(*this)) sequence->AppendWait(seconds);
    return *this;
}

Tween Tween::Call(Callback callback) const {
    if (SequenceTimeline* sequence = FindSequence(*this)) sequence->AppendCall(std::move(callback));
    return *this;
}

Tween Tween::Play() const {
    if (Timeline* timeline = FindUnnested(*this)) timeline->Play();
    return *this;
}

Tween Tween::PlayForward() const {
    if (Timeline* timeline = FindUnnested(*this)) timeline->Turn(false);
    return *this;
}

Tween Tween::PlayBackwards() const {
    if (Timeline* timeline = FindUnnested(*this)) timeline->Turn(true);
    return *this;
}

Tween Tween::Pause() const {
    if (Timeline* timeline = FindUnnested(*this)) timeline->Pause();
    return *this;
}

Tween Tween::Restart() const {
    // Rewind has to come first, because Play goes on from where the tween stands and does nothing
    // to a completed one.
    return Rewind().Play();
}

Tween Tween::Rewind() const {
    if (Timeline* timeline = FindUnnested(*this)) timeline->Rewind();
    return *this;
}

void Tween::Kill() const {
    if (Timeline* timeline = FindUnnested(*this)) timeline->Kill();
}

bool Tween::IsActive() const {
    // Uses the plain lookup, so a step inside a sequence counts as active too.
    return Find(*this) != nullptr;
}

bool Tween::IsPlaying() const {
    const Timeline* timeline = Find(*this);
    return timeline != nullptr && timeline->IsPlaying();
}

}  // namespace Engine
