/*
 * Turns a clip's sparse keys into joint poses for a given moment. Track::Smooth prepares the
 * slopes once a track's keys are complete; Clip::Sample then evaluates each track and writes into
 * the caller's poses. Both need at least one key and strictly rising times.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

/// The harmonic mean of the slopes on both sides of a key, and level at a turning point.
float SlopeBetween(float before, float after) {
    // The early 0 also keeps a zero sum out of the division; slopes of 1 and 3 give 1.5.
    return before * after <= 0 ? 0 : 2 * before * after / (before + after);
}

Vector3 Chord(const Track::Key& from, const Track::Key& to) {
    return (to.value - from.value) / (to.time - from.time);
}

Vector3 SlopeBetween(Vector3 before, Vector3 after) {
    return {SlopeBetween(before.x, after.x), SlopeBetween(before.y, after.y), SlopeBetween(before.z, after.z)};
}

}  // namespace

void Track::Smooth(bool loop) {
    const Key first = keys.front(), last = keys.back();
    const bool wraps = loop && last.time < first.time + 1;
    if (wraps) {
        // Copies of the end keys, one cycle away, let the curve run across the seam: keys at 0.2
        // and 0.8 gain others at -0.2 and 1.2.
        keys.insert(keys.begin(), {last.time - 1, last.value, {}});
        keys.push_back({first.time + 1, first.value, {}});
    }
    for (std::size_t i = 1; i + 1 < keys.size(); ++i) {
        keys[i].slope = SlopeBetween(Chord(keys[i - 1], keys[i]), Chord(keys[i], keys[i + 1]));
    }
    if (!wraps) return;
    keys.front().slope = keys[keys.size() - 2].slope;
    keys.back().slope = keys[1].slope;
}

Vector3 Track::Sample(float time, bool linear) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a key on each side of the time.
    const auto after = std::find_if(keys.begin(), keys.end(), [time](const Key& key) { return key.time > time; });
    const Key &from = *(after - 1), &to = *after;
    const float span = to.time - from.time, t = (time - from.time) / span;
    if (linear) return from.value + (to.value - from.value) * t;
    // A cubic Hermite curve: slopes are per unit of time, so the span scales them.
    return from.value + (to.value - from.value) * (t * t * (3 - 2 * t)) +
           (from.slope * (1 - t) - to.slope * t) * (span * t * (1 - t));
}

void Clip::Sample(float seconds, std::span<JointPose> poses) const {
    for (const Track& track : tracks) {
        float time = seconds / length + track.phase;
        if (loop) time -= std::floor(time);
        poses[track.joint].*track.property = track.Sample(time, linear);
    }
}

}  // namespace Engine
