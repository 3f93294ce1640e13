/*
 * Runs a smooth curve through points and finds places on it by distance travelled. The constructor
 * samples the curve and sums the distances between samples; a lookup searches those sums and turns
 * a share of the length into a fractional piece.
 */
#include "engine/tween/spline.h"

#include <algorithm>
#include <utility>

namespace Engine {

Spline::Spline(std::vector<Vector3> points, int resolution)
    : _points(std::move(points)), _lengths{0}, _resolution(std::max(resolution, 1)) {
    constexpr float kSamePoint = 1e-4f;
    const auto isRepeat = [](Vector3 a, Vector3 b) { return Distance(a, b) < kSamePoint; };
    _points.erase(std::unique(_points.begin(), _points.end(), isRepeat), _points.end());

    // A single point makes no pieces, so `At` answers with that point and never reaches `AtPiece`,
    // which needs two.
    const int pieces = (static_cast<int>(_points.size()) - 1) * _resolution;
    Vector3 previous = _points.front();
    for (int piece = 1; piece <= pieces; ++piece) {
        const Vector3 point = AtPiece(static_cast<float>(piece));
        _lengths.push_back(_lengths.back() + Distance(previous, point));
        previous = point;
    }
}

Vector3 Spline::At(float share) const {
    if (share <= 0) return _points.front();
    const float length = share * _lengths.back();
    // The entry found is strictly greater, so the division below is never by zero. With lengths 0,
    // 1 and 3, a share of 0.5 is length 1.5, which is piece 1.25.
    const auto after = std::upper_bound(_lengths.begin(), _lengths.end(), length);
    if (after == _lengths.end()) return _points.back();
    const auto before = after - 1;
    return AtPiece(static_cast<float>(before - _lengths.begin()) + (length - *before) / (*after - *before));
}

Vector3 Spline::AtPiece(float piece) const {
    const float stretches = piece / static_cast<float>(_resolution);
    // The curve's very end belongs to the last stretch, with `t` at 1, as no stretch begins there.
    const std::size_t index = std::min(static_cast<std::size_t>(stretches), _points.size() - 2);
    const float t = stretches - static_cast<float>(index);

    const Vector3 from = _points[index];
    const Vector3 to = _points[index + 1];
    const Vector3 chord = to - from;
    const Vector3 leaving = index == 0 ? chord : (to - _points[index - 1]) * 0.5f;
    const Vector3 arriving = index + 2 == _points.size() ? chord : (_points[index + 2] - from) * 0.5f;
    // The last factor is 0 at both ends, so the curve meets its points, with `leaving` and
    // `arriving` as its slopes there.
    return from + chord * t + ((leaving - chord) * (1 - t) - (arriving - chord) * t) * (t * (1 - t));
}

}  // namespace Engine
