#include "game/units/targets/nearest_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "game/core/game_tools.h"

namespace {

using Engine::Flat;

constexpr float kCellSize = 4.0f;  // metres, about the longest reach of a strike
/// Members spread wide get larger cells rather than more of them, so that the grid never wraps.
constexpr double kCellsPerMember = 4;
constexpr double kFewestCells = 64;

bool IsOnTheGround(Vector3 point) {
    return std::isfinite(point.x) && std::isfinite(point.z);
}

/// How many cells of `size` a span of the ground touches.
double CellsAcross(float from, float to, double size) {
    return std::floor(to / size) - std::floor(from / size) + 1;
}

}  // namespace

void NearestGrid::Sort() {
    _walkOnly =
        !std::all_of(_added.begin(), _added.end(), [](const Member& member) { return IsOnTheGround(member.position); });
    if (_walkOnly || _added.empty()) return;
    float left = _added.front().position.x;
    float right = left;
    float bottom = _added.front().position.z;
    float top = bottom;
    for (const Member& member : _added) {
        left = std::min(left, member.position.x);
        right = std::max(right, member.position.x);
        bottom = std::min(bottom, member.position.z);
        top = std::max(top, member.position.z);
    }
    const double mostCells = kCellsPerMember * static_cast<double>(_added.size()) + kFewestCells;
    double cellSize = kCellSize;
    while (CellsAcross(left, right, cellSize) * CellsAcross(bottom, top, cellSize) > mostCells) cellSize *= 2;
    _cellSize = static_cast<float>(cellSize);
    _grid.Sort(
        _added, [](const Member& member) { return Flat::Of(member.position); }, _cellSize,
        std::numeric_limits<int>::max());
}

int NearestGrid::Find(Vector3 point, float range) const {
    const float sqrRange = range * range;
    if (_walkOnly || !IsOnTheGround(point) || !std::isfinite(sqrRange)) return FindByWalking(point, range);
    if (_added.empty()) return 0;

    // A cell more on every side than the square around the circle, so that no rounding can leave out one in range.
    const float reach = std::abs(range) + _cellSize;

    // Walking in order, the last one on the very point lifts the limit back to the range, so only those after it can
    // still win; among them the nearest does, and of two as near the later.
    int onPoint = -1;
    int onPointHashCode = 0;
    const auto nearestAfter = [&](int after) {
        int best = -1;
        int bestHashCode = 0;
        float bestSqrDistance = 0;
        _grid.ForEachNear(Flat::Of(point), reach, [&](const Member& member) {
            if (member.order <= after) return;
            const float sqrDistance = GameTools::GetFlatSqrDistance(point, member.position);
            if (sqrDistance > sqrRange) return;
            if (sqrDistance == 0.0f) {
                if (member.order > onPoint) {
                    onPoint = member.order;
                    onPointHashCode = member.hashCode;
                }
            } else if (best < 0 || sqrDistance < bestSqrDistance ||
                       (sqrDistance == bestSqrDistance && member.order > best)) {
                best = member.order;
                bestHashCode = member.hashCode;
                bestSqrDistance = sqrDistance;
            }
        });
        return std::pair{best, bestHashCode};
    };
    auto [best, hashCode] = nearestAfter(-1);
    if (onPoint < 0) return hashCode;
    if (best < onPoint) std::tie(best, hashCode) = nearestAfter(onPoint);
    return best > onPoint ? hashCode : onPointHashCode;
}

int NearestGrid::FindByWalking(Vector3 point, float range) const {
    const float sqrRange = range * range;
    float limit = sqrRange;
    int nearest = 0;
    for (const Member& member : _added) {
        const float sqrDistance = GameTools::GetFlatSqrDistance(point, member.position);
        if (sqrDistance > limit) continue;
        nearest = member.hashCode;
        limit = sqrDistance > 0.0f ? sqrDistance : sqrRange;
    }
    return nearest;
}
