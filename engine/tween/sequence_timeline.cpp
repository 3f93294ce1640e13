/*
 * Plays child timelines and callbacks at set offsets on one clock. Steps are recorded in rising
 * order of start and stretch the duration, of which the base class then hands in a fraction. Going
 * forwards runs the steps that are due and stops once a callback interrupts; going back rearms or
 * rewinds them without firing anything.
 */
#include "engine/tween/sequence_timeline.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

namespace Engine {

void SequenceTimeline::Append(Timeline& child) {
    _lastStart = _duration;
    Join(child);
}

void SequenceTimeline::Join(Timeline& child) {
    if (child.IsNested() || &child == &Root()) throw std::logic_error("A tween can be a step of one sequence only.");
    if (std::isinf(child.Length())) throw std::logic_error("An endless tween cannot be a step of a sequence.");
    child.NestIn(*this);
    _children.push_back(&child);
    _steps.push_back({_lastStart, &child, nullptr});
    // Joined steps share a start: children of 2 and 3 seconds that both begin at 1 make the
    // sequence last 4.
    _duration = std::max(_duration, _lastStart + child.Length());
}

void SequenceTimeline::AppendWait(double seconds) {
    _lastStart = _duration;
    _duration += std::max(seconds, 0.0);
}

void SequenceTimeline::AppendCall(Tween::Callback callback) {
    _lastStart = _duration;
    _steps.push_back({_lastStart, nullptr, std::move(callback)});
}

void SequenceTimeline::Kill() {
    Timeline::Kill();
    for (Timeline* child : _children) child->Kill();
}

bool SequenceTimeline::IsOrphan() const {
    return Timeline::IsOrphan() || std::any_of(_children.begin(), _children.end(), std::mem_fn(&Timeline::IsOrphan));
}

bool SequenceTimeline::Advance(double fraction) {
    const double position = fraction * _duration;
    // Goes by index, since a callback that appends a step invalidates the deque's iterators,
    // though not `step`.
    for (std::size_t index = 0; index < _steps.size() && _steps[index].start <= position + kSlack; ++index) {
        Step& step = _steps[index];
        if (step.child != nullptr) {
            // A finished child is skipped, or its `onComplete` would fire again every frame.
            if (!step.child->IsComplete() && !step.child->RunTo(position - step.start)) return false;
        } else if (!std::exchange(step.called, true) && !Fire(step.callback)) {
            return false;
        }
    }
    return true;
}

/// Last step first, so that of two steps on one value the earlier one's start is what remains.
void SequenceTimeline::Retreat(double fraction) {
    const double position = fraction * _duration;
    for (auto step = _steps.rbegin(); step != _steps.rend(); ++step) {
        if (step->start >= position) step->called = false;
        // A child that ended before this position stays complete; one that starts after it gets a
        // negative time, which becomes 0.
        if (step->child != nullptr && step->start + step->child->Length() >= position) {
            step->child->RunBackTo(position - step->start);
        }
    }
}

}  // namespace Engine
