/*
 * Evaluates piecewise cubic curves over a shared, immutable list of keys. Evaluate settles the
 * times at or beyond the ends first, then blends between the two keys around the time.
 */
#include "engine/math/curve.h"

#include <algorithm>
#include <span>

namespace Engine {

Curve::Curve(std::vector<Key> keys) : _keys(std::make_shared<const std::vector<Key>>(std::move(keys))) {}

Curve Curve::Linear(std::vector<Key> keys) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        Key& from = keys[i - 1];
        Key& to = keys[i];
        from.outSlope = to.inSlope = (to.value - from.value) / (to.time - from.time);
    }
    return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
    const std::span<const Key> keys = Keys();
    if (keys.empty()) return 0.0f;
    // The negated test also catches a NaN time, which would otherwise send the search to the end
    // of the keys.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // The time is now strictly inside the keys, so a key exists on both sides. Of keys with equal
    // times the last starts the segment, which keeps the span above zero.
    const auto to =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    const auto from = to - 1;
    const float span = to->time - from->time;
    const float t = (time - from->time) / span;
    const float rest = 1.0f - t;
    // Cubic Hermite, written so that a flat stretch gives its value exactly.
    return from->value + (to->value - from->value) * t * t * (3.0f - 2.0f * t) +
           span * t * rest * (from->outSlope * rest - to->inSlope * t);
}

bool Curve::operator==(const Curve& other) const {
    const std::span<const Key> keys = Keys();
    const std::span<const Key> others = other.Keys();
    return std::equal(keys.begin(), keys.end(), others.begin(), others.end());
}

}  // namespace Engine
