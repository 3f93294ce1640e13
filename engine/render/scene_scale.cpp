#include "engine/render/scene_scale.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

/// Pictures that take this many times their due time, on the mean over a period, are late; this many or fewer, on
/// time. Between the two the scale stands.
constexpr double kLate = 1.2;
constexpr double kOnTime = 1.08;
/// A late period takes the scale down as far as the time lost says, if the picture's cost were all in its pixels, but
/// by no less than the first step and no more than the second.
constexpr float kLeastFall = 0.95f;
constexpr float kGreatestFall = 0.7f;
/// A rise adds about a third of the pixels.
constexpr float kRise = 1.15f;
/// The time on time before a rise, at first and at most.
constexpr double kFirstCalm = 1;
constexpr double kLongestCalm = 32;
/// A rise that has come on time this long is kept.
constexpr double kTrial = 1;
/// A fall on trial that leaves the pictures' mean time above this share of what it was bought nothing; pictures that
/// come sooner than this share of the display's time say that it is faster again.
constexpr double kBoughtNothing = 0.9;

}  // namespace

DisplayPace::DisplayPace(double frame) : _frame(frame), _shortestBefore(frame) {}

void DisplayPace::Suppose(double interval) {
    if (interval <= 0) return;
    _shortest = 0;
    _shortestBefore = interval;
    _age = 0;
}

void DisplayPace::AddPicture(double seconds) {
    if (seconds > SceneScale::kStall || seconds <= 0) return;
    _age += seconds;
    _run[_inRun++] = seconds;
    if (_inRun == kRun) {
        _inRun = 0;
        std::nth_element(_run, _run + kRun / 2, _run + kRun);
        const double steady = _run[kRun / 2];
        _shortest = _shortest > 0 ? std::min(_shortest, steady) : steady;
    }
    if (_age < kMemory / 2 || _shortest <= 0) return;
    _shortestBefore = std::exchange(_shortest, 0);
    _age = 0;
}

double DisplayPace::Interval() const {
    return _shortest > 0 ? std::min(_shortest, _shortestBefore) : _shortestBefore;
}

double DisplayPace::Due() const {
    return std::max(Interval(), _frame);
}

SceneScale::SceneScale(float least) : _least(std::clamp(least, kLeast, 1.0f)), _calmNeeded(kFirstCalm) {}

void SceneScale::SetLeast(float least) {
    _least = std::clamp(least, kLeast, 1.0f);
    Set(_value);
}

void SceneScale::Skip(double seconds) {
    _skipped += seconds;
}

void SceneScale::AddPicture(double seconds, double due) {
    seconds += std::exchange(_skipped, 0.0);
    if (seconds > kStall || due <= 0) return;
    ++_pictures;
    _seconds += seconds;
    if (_seconds < kPeriod) return;
    const double each = _seconds / _pictures;
    // The display's pace, as a fall showed it, stands until pictures come faster, or for as long as the display's own
    // measure remembers, which has taken it in by then if it holds.
    _displayAge += _seconds;
    if (each < _displayTime * kBoughtNothing || _displayAge > DisplayPace::kMemory) _displayTime = 0;
    const double lateness = each / std::max(due, _displayTime);
    const double period = _seconds;
    _pictures = 0;
    _seconds = 0;
    Judge(lateness, period, each);
}

void SceneScale::Judge(double lateness, double period, double each) {
    if (_beforeFall > 0) {
        const bool boughtNothing = each >= _lateTime * kBoughtNothing;
        if (boughtNothing && _value > _least) {
            // A picture that costs a little over the display's time may cost a little over it a step down too: only
            // the fewest pixels tell such a machine from a display that slowed.
            Set(_least);
            return;
        }
        const float before = std::exchange(_beforeFall, 0.0f);
        if (boughtNothing) {
            // The fewest pixels brought the pictures no sooner: they come as often as the display gives them.
            Set(before);
            _displayTime = each;
            _displayAge = 0;
            _wasLate = false;
            return;
        }
        if (_value <= _least) {
            // Drawing is what costs, and more than a step could save: the scale falls by the greatest step, and on
            // from there while pictures are late.
            Set(before * kGreatestFall);
            return;
        }
    }
    if (lateness > kLate) {
        // Late all at once, after pictures that were not: the display may have slowed down.
        const bool sudden = !std::exchange(_wasLate, true);
        _calm = 0;
        if (_beforeRise > 0) {
            // The step up cost more than there was room for.
            Set(std::exchange(_beforeRise, 0.0f));
            _calmNeeded = std::min(_calmNeeded * 2, kLongestCalm);
            return;
        }
        const auto fall = static_cast<float>(std::sqrt(1 / lateness));
        const float before = _value;
        Set(_value * std::clamp(fall, kGreatestFall, kLeastFall));
        if (sudden && _value < before) {
            _beforeFall = before;
            _lateTime = each;
        }
        return;
    }
    _wasLate = false;
    if (lateness > kOnTime) {
        _calm = 0;
        return;
    }
    _calm += period;
    if (_beforeRise > 0) {
        // A rise that held: the next may follow at once.
        if (_calm < kTrial) return;
        _beforeRise = 0;
        _calmNeeded = kFirstCalm;
    }
    if (_value >= 1 || _calm < _calmNeeded) return;
    _beforeRise = _value;
    _calm = 0;
    Set(_value * kRise);
}

void SceneScale::Set(float value) {
    _value = std::clamp(value, _least, 1.0f);
}

}  // namespace Engine
