#include "game/units/targets/nearest_grid.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <utility>

#include "game/core/game_tools.h"

namespace {

constexpr float kCellSize = 4.0f;  // metres, about the longest reach of a strike
/// Members spread wide get larger cells rather than more of them.
constexpr double kCellsPerMember = 4;
constexpr double kFewestCells = 64;

bool IsOnTheGround(Vector3 point) {
    return std::isfinite(point.x) && std::isfinite(point.z);
}

}  // namespace

void NearestGrid::Sort() {
    _walkOnly =
        !std::all_of(_added.begin(), _added.end(), [](const Member& member) { return IsOnTheGround(member.position); });
    if (_walkOnly || _added.empty()) {
        _columns = _rows = 0;
        return;
    }
    float right = _added.front().position.x;
    float top = _added.front().position.z;
    _left = right;
    _bottom = top;
    for (const Member& member : _added) {
        _left = std::min(_left, member.position.x);
        right = std::max(right, member.position.x);
        _bottom = std::min(_bottom, member.position.z);
        top = std::max(top, member.position.z);
    }
    const double width = static_cast<double>(right) - _left;
    const double height = static_cast<double>(top) - _bottom;
    const double mostCells = kCellsPerMember * static_cast<double>(_added.size()) + kFewestCells;
    double cellSize = kCellSize;
    while ((std::floor(width / cellSize) + 1) * (std::floor(height / cellSize) + 1) > mostCells) cellSize *= 2;
    _cellSize = static_cast<float>(cellSize);
    _columns = static_cast<int>(width / cellSize) + 1;
    _rows = static_cast<int>(height / cellSize) + 1;

    const auto cellIndex = [this](Vector3 position) {
        return static_cast<std::size_t>(CellOf(position.z, _bottom, _rows)) * static_cast<std::size_t>(_columns) +
               static_cast<std::size_t>(CellOf(position.x, _left, _columns));
    };
    _cellStarts.assign(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows) + 1, 0);
    for (const Member& member : _added) ++_cellStarts[cellIndex(member.position)];
    // Each count becomes its cell's end, and is lowered to the cell's start as the members are placed.
    std::partial_sum(_cellStarts.begin(), _cellStarts.end(), _cellStarts.begin());
    _placed.resize(_added.size());
    for (std::size_t i = 0; i < _added.size(); ++i) {
        const Member& member = _added[i];
        _placed[--_cellStarts[cellIndex(member.position)]] = {member.position, member.hashCode, static_cast<int>(i)};
    }
}

int NearestGrid::CellOf(float coordinate, float start, int count) const {
    const float cell = std::floor((coordinate - start) / _cellSize);
    return static_cast<int>(std::clamp(cell, 0.0f, static_cast<float>(count - 1)));
}

int NearestGrid::Find(Vector3 point, float range) const {
    const float sqrRange = range * range;
    if (_walkOnly || !IsOnTheGround(point) || !std::isfinite(sqrRange)) return FindByWalking(point, range);
    if (_added.empty()) return 0;

    // A cell more on every side than the square around the circle, so that no rounding can leave out one in range.
    const float reach = std::abs(range) + _cellSize;
    const int firstColumn = CellOf(point.x - reach, _left, _columns);
    const int lastColumn = CellOf(point.x + reach, _left, _columns);
    const int firstRow = CellOf(point.z - reach, _bottom, _rows);
    const int lastRow = CellOf(point.z + reach, _bottom, _rows);

    // Walking in order, the last one on the very point lifts the limit back to the range, so only those after it can
    // still win; among them the nearest does, and of two as near the later.
    int onPoint = -1;
    int onPointHashCode = 0;
    const auto nearestAfter = [&](int after) {
        int best = -1;
        int bestHashCode = 0;
        float bestSqrDistance = 0;
        for (int row = firstRow; row <= lastRow; ++row) {
            const std::size_t rowStart = static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns);
            for (std::uint32_t i = _cellStarts[rowStart + static_cast<std::size_t>(firstColumn)];
                 i < _cellStarts[rowStart + static_cast<std::size_t>(lastColumn) + 1]; ++i) {
                const Placed& member = _placed[i];
                if (member.order <= after) continue;
                const float sqrDistance = GameTools::GetFlatSqrDistance(point, member.position);
                if (sqrDistance > sqrRange) continue;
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
            }
        }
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
