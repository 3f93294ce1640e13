#include "engine/navigation/crowd.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kCellSize = 1.5f;
/// Beyond this the grid wraps, which is slower but still covers any ground. It wraps rather than grow its cells, so
/// that the order in which an agent meets its neighbours, on which its dodge depends, is the same however far away the
/// farthest agent stands.
constexpr int kMostCellsASide = 256;
constexpr float kLookAhead = 1.2f;       // metres of free space at which a dodge begins
constexpr float kElbowRoom = 0.05f;      // metres kept between two that pass
constexpr float kClosingSpeed = 0.1f;    // a member approached more slowly than this is simply followed
constexpr float kRightHandBias = 0.05f;  // radians; makes two that meet head on choose opposite ways
constexpr float kWidestDodge = 1.75f;    // radians, a little more than sideways
const float kWidestDodgeCos = std::cos(kWidestDodge);
constexpr float kTouching = 1e-6f;  // metres; nearer than this there is no direction

/// Gathers, neighbour by neighbour, how far an agent must turn to either side to pass them all.
class DodgeFinder {
public:
    DodgeFinder(const CrowdMember& self, const Intent& intent) : _self(self), _intent(intent) {}

    /// Most of those that the grid offers are out of sight, so this first look is kept short.
    void Consider(const CrowdMember& other) {
        const Flat offset = other.position - _self.position;
        const float contact = _self.radius + other.radius;
        if (offset.SquaredLength() > (contact + kLookAhead) * (contact + kLookAhead)) return;
        if ((other.layer & _intent.avoidedLayers) == 0 || other.id == _self.id) return;
        Meet(other, offset, contact);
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
    /// Pushes out of one in sight that it overlaps, and turns to pass one in the way.
    void Meet(const CrowdMember& other, Flat offset, float contact) {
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

void Crowd::Sort() {
    _largestRadius = 0;
    for (const CrowdMember& member : _added) _largestRadius = std::max(_largestRadius, member.radius);
    _grid.Sort(
        _added, [](const CrowdMember& member) { return member.position; }, kCellSize, kMostCellsASide);
}

Dodge Crowd::Avoid(const CrowdMember& self, const Intent& intent) const {
    DodgeFinder finder(self, intent);
    _grid.ForEachNear(self.position, self.radius + _largestRadius + kLookAhead,
                      [&finder](const CrowdMember& other) { finder.Consider(other); });
    return finder.Result();
}

}  // namespace Engine
