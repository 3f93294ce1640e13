#include "engine/navigation/crowd.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine {
namespace {

constexpr float kCellSize = 1.5f;
constexpr int kMostCellsASide = 256;     // beyond this the grid wraps, which is slower but still covers any ground
constexpr float kLookAhead = 1.2f;       // metres of free space at which a dodge begins
constexpr float kElbowRoom = 0.05f;      // metres kept between two that pass
constexpr float kClosingSpeed = 0.1f;    // a member approached more slowly than this is simply followed
constexpr float kRightHandBias = 0.05f;  // radians; makes two that meet head on choose opposite ways
constexpr float kWidestDodge = 1.75f;    // radians, a little more than sideways
const float kWidestDodgeCos = std::cos(kWidestDodge);
constexpr float kTouching = 1e-6f;  // metres; nearer than this there is no direction

int CellOf(float coordinate) {
    return static_cast<int>(std::floor(coordinate / kCellSize));
}

/// The place of a whole coordinate among `count` that begin at `first`, wrapping round outside them.
int Wrapped(int coordinate, int first, int count) {
    const int place = (coordinate - first) % count;
    return place < 0 ? place + count : place;
}

/// Gathers, neighbour by neighbour, how far an agent must turn to either side to pass them all.
class DodgeFinder {
public:
    DodgeFinder(const CrowdMember& self, const Intent& intent) : _self(self), _intent(intent) {}

    void Consider(const CrowdMember& other) {
        const Flat offset = other.position - _self.position;
        const float contact = _self.radius + other.radius;
        if (offset.SquaredLength() > (contact + kLookAhead) * (contact + kLookAhead)) return;
        if ((other.layer & _intent.avoidedLayers) == 0 || other.id == _self.id) return;

        const float distance = offset.Length();
        if (distance < contact) {
            const Flat towards = distance > 0 ? offset * (1 / distance) : Flat{other.id < _self.id ? -1.0f : 1.0f, 0};
            _push += towards * (distance / contact - 1);
        }
        const float clearance = contact + kElbowRoom;
        if (IsTurnedAllTheWay() || !IsInTheWay(other, offset, clearance)) return;

        // One who comes the other way is skirted where the two will meet, which is nearer than it stands.
        const float oncoming = std::max(-Dot(other.velocity, _intent.direction), 0.0f);
        const float itsShare = oncoming / (oncoming + _intent.speed);
        Skirt(offset - _intent.direction * (Dot(offset, _intent.direction) * itsShare), clearance);
    }

    [[nodiscard]] Dodge Result() const {
        const Flat push = _push.SquaredLength() > 1 ? _push.Normalized() : _push;
        if (!_blocked) return {0, push, 0};
        const float leftTurn = std::acos(std::max(_leftTurnCos, -1.0f));
        const float rightTurn = std::acos(std::max(_rightTurnCos, -1.0f));
        // Keeping to the side once chosen leads round a row of others, not to and fro before it.
        const int nearerSide = leftTurn + kRightHandBias < rightTurn ? 1 : -1;
        const int side = _intent.side != 0 ? _intent.side : nearerSide;
        const float turn = std::min(side > 0 ? leftTurn : rightTurn, kWidestDodge);
        return {turn * static_cast<float>(side), push, side};
    }

private:
    /// In a crush the first few neighbours settle the dodge, and the others can only push.
    [[nodiscard]] bool IsTurnedAllTheWay() const {
        return _intent.side != 0 && (_intent.side > 0 ? _leftTurnCos : _rightTurnCos) <= kWidestDodgeCos;
    }

    [[nodiscard]] bool IsInTheWay(const CrowdMember& other, Flat offset, float clearance) const {
        const float ahead = Dot(offset, _intent.direction);
        if (ahead <= 0 || _intent.speed - Dot(other.velocity, _intent.direction) < kClosingSpeed) return false;
        const Flat closestApproach = _intent.direction * std::min(ahead, _intent.distanceLeft);
        return (offset - closestApproach).SquaredLength() < clearance * clearance;
    }

    /// Widens both turns to the tangents of the circle that the agent must stay out of.
    void Skirt(Flat offset, float clearance) {
        const float distance = std::max(offset.Length(), kTouching);
        const float bearingCos = Dot(offset, _intent.direction) / distance;
        const float bearingSin = Dot(offset, _intent.direction.Left()) / distance;
        const float halfWidthSin = std::min(clearance / distance, 1.0f);
        const float halfWidthCos = std::sqrt(1 - halfWidthSin * halfWidthSin);
        const auto widen = [&](float& turnCos, float towardsSin) {
            const bool needsTurn = halfWidthSin * bearingCos + halfWidthCos * towardsSin >= 0;
            if (needsTurn) turnCos = std::min(turnCos, halfWidthCos * bearingCos - halfWidthSin * towardsSin);
        };
        widen(_leftTurnCos, bearingSin);
        widen(_rightTurnCos, -bearingSin);
        _blocked = true;
    }

    const CrowdMember& _self;
    const Intent& _intent;
    Flat _push;
    // The turns are kept as cosines, which spares a crush two inverse functions for every neighbour.
    float _leftTurnCos = 1;
    float _rightTurnCos = 1;
    bool _blocked = false;
};

}  // namespace

std::size_t Crowd::CellIndex(int column, int row) const {
    return static_cast<std::size_t>(Wrapped(row, _firstRow, _rows)) * static_cast<std::size_t>(_columns) +
           static_cast<std::size_t>(Wrapped(column, _firstColumn, _columns));
}

std::size_t Crowd::CellIndex(Flat position) const {
    return CellIndex(CellOf(position.x), CellOf(position.z));
}

void Crowd::Sort() {
    // The grid spans the members' ground, so that only those near one another share a cell.
    int lastColumn = 0;
    int lastRow = 0;
    _firstColumn = _firstRow = 0;
    _largestRadius = 0;
    for (std::size_t i = 0; i < _added.size(); ++i) {
        const CrowdMember& member = _added[i];
        const int column = CellOf(member.position.x);
        const int row = CellOf(member.position.z);
        _firstColumn = i == 0 ? column : std::min(_firstColumn, column);
        _firstRow = i == 0 ? row : std::min(_firstRow, row);
        lastColumn = i == 0 ? column : std::max(lastColumn, column);
        lastRow = i == 0 ? row : std::max(lastRow, row);
        _largestRadius = std::max(_largestRadius, member.radius);
    }
    const auto side = [](int first, int last) {
        return static_cast<int>(std::min<std::int64_t>(std::int64_t{last} - first + 1, kMostCellsASide));
    };
    _columns = side(_firstColumn, lastColumn);
    _rows = side(_firstRow, lastRow);
    _wraps = std::int64_t{lastColumn} - _firstColumn >= _columns || std::int64_t{lastRow} - _firstRow >= _rows;

    _cellStarts.assign(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows) + 1, 0);
    for (const CrowdMember& member : _added) ++_cellStarts[CellIndex(member.position)];
    // Each count becomes its cell's end, and is lowered to the cell's start as the members are placed.
    std::partial_sum(_cellStarts.begin(), _cellStarts.end(), _cellStarts.begin());
    _sorted.resize(_added.size());
    for (const CrowdMember& member : _added) _sorted[--_cellStarts[CellIndex(member.position)]] = member;
}

template <class Visitor>
void Crowd::ForEachNear(Flat center, float reach, Visitor visit) const {
    int firstColumn = CellOf(center.x - reach);
    int firstRow = CellOf(center.z - reach);
    int lastColumn = CellOf(center.x + reach);
    int lastRow = CellOf(center.z + reach);
    if (_wraps) {
        lastColumn = std::min(lastColumn, firstColumn + _columns - 1);
        lastRow = std::min(lastRow, firstRow + _rows - 1);
    } else {
        // No one stands outside the grid.
        firstColumn = std::max(firstColumn, _firstColumn);
        firstRow = std::max(firstRow, _firstRow);
        lastColumn = std::min(lastColumn, _firstColumn + _columns - 1);
        lastRow = std::min(lastRow, _firstRow + _rows - 1);
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const std::size_t cell = CellIndex(column, row);
            for (std::uint32_t index = _cellStarts[cell]; index < _cellStarts[cell + 1]; ++index) visit(_sorted[index]);
        }
    }
}

Dodge Crowd::Avoid(const CrowdMember& self, const Intent& intent) const {
    DodgeFinder finder(self, intent);
    ForEachNear(self.position, self.radius + _largestRadius + kLookAhead,
                [&finder](const CrowdMember& other) { finder.Consider(other); });
    return finder.Result();
}

}  // namespace Engine
