#include "engine/navigation/path_agent.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/app/service.h"
#include "engine/content/fields.h"
#include "engine/navigation/navigation.h"

namespace Engine {
namespace {

const RegisterBehaviour<PathAgent> kPathAgent("PathAgent");

/// An agent sent to exactly some distance from a target must end within it, whatever the rounding.
constexpr float kOvershoot = 0.005f;
constexpr float kOffSurface = 1e-3f;
/// Agents take turns to look at their neighbours and their course.
constexpr unsigned kStepsBetweenLooks = 4;
constexpr float kSwerveSpeed = 12;  // radians a second
/// After so many seconds without getting closer an agent stops giving way, and after twice as many it ignores the
/// others altogether. So a crowd can delay an arrival but never prevent it.
constexpr float kPatience = 1;
constexpr float kProgress = 0.02f;
constexpr float kNewErrand = 0.1f;  // metres by which a destination must move to restore the patience
/// A dodge that gains less than this share of its step has run into a wall. The agent then holds its course for a
/// while, for one that chases is given a new errand too often to ever lose its patience.
constexpr float kWalledShare = 0.3f;
constexpr float kHoldCourseSeconds = 0.5f;

Flat Turned(Flat direction, float radiansLeft) {
    if (radiansLeft == 0) return direction;
    return direction * std::cos(radiansLeft) + direction.Left() * std::sin(radiansLeft);
}

Flat Limited(Flat vector, float length) {
    return vector.SquaredLength() > length * length ? vector.Normalized() * length : vector;
}

}  // namespace

void PathAgent::Describe(Fields& fields) {
    fields.Add("maxSpeed", maxSpeed).AtLeast(0);
    fields.Add("acceleration", acceleration).AtLeast(0);
    fields.Add("rotationSpeed", rotationSpeed).AtLeast(0);
    fields.Add("radius", radius).Above(0);
    fields.Add("endReachedDistance", endReachedDistance).Above(0);
}

void PathAgent::OnEnable() {
    Service<Navigation>()._agents.Add(*this);
    _transform = &Object();
    _id = static_cast<std::uint32_t>(Object().Id());
    _avoidance = Object().Find<AvoidanceController>();
    ReadAvoidance();
}

void PathAgent::OnDisable() {
    Service<Navigation>()._agents.Remove(*this);
    Halt();
}

void PathAgent::SetDestination(Vector3 destination) {
    if (destination == _destination || !std::isfinite(destination.SqrMagnitude())) return;
    const Flat point = Flat::Of(destination);
    if ((point - Flat::Of(_destination)).SquaredLength() > kNewErrand * kNewErrand) _secondsBalked = 0;
    _destination = destination;
    _hasDestination = true;
    _transform = &Object();  // for `ReachedDestination`, which a sleeping agent answers too
    _goal = point + (point - Flat::Of(Object().Position())).Normalized() * kOvershoot;
    _end = _goal;
    _needsPlan = true;
}

void PathAgent::SearchPath() {
    if (!HasDestination() || !IsActiveAndEnabled()) return;
    Navigation& navigation = Service<Navigation>();
    Plan(navigation.Surface());
    _surfaceRevision = navigation.SurfaceRevision();
}

bool PathAgent::ReachedDestination() const {
    const float reach = endReachedDistance;
    return HasDestination() && (Flat::Of(Transform().Position()) - _end).SquaredLength() <= reach * reach;
}

void PathAgent::ReadAvoidance() {
    _avoids = _avoidance && _avoidance->IsActiveAndEnabled();
    _avoidanceLayer = _avoids ? _avoidance->Layer() : 0;
    _avoidedLayers = _avoids ? _avoidance->CollidesWith() : 0;
}

CrowdMember PathAgent::AsCrowdMember() const {
    return {Flat::Of(Transform().Position()), Flat::Of(Velocity()), radius, _avoidanceLayer, _id};
}

void PathAgent::Step(Navigation& navigation, float seconds) {
    if (isStopped || !HasDestination()) return Halt();
    const WalkableSurface& surface = navigation._surface;
    const bool surfaceChanged =
        std::exchange(_surfaceRevision, navigation.SurfaceRevision()) != navigation.SurfaceRevision();
    if (_needsPlan || surfaceChanged || Flat::Of(Transform().Position()) != _leftAt) Plan(surface);
    if (HasArrived()) return Halt();
    _halted = false;

    const bool itsTurn = (navigation._steps + _id) % kStepsBetweenLooks == 0;
    if (itsTurn || _speed == 0) {
        CheckCourse(surface);
        if (Avoids()) {
            ChooseDodge(navigation.CurrentCrowd(), itsTurn ? seconds * kStepsBetweenLooks : 0);
        } else {
            _dodge = {};
        }
    }
    Walk(surface, seconds);
}

void PathAgent::Halt() {
    // Nothing but a walk, and the look at the crowd before it, changes what this clears.
    if (std::exchange(_halted, true)) return;
    _speed = 0;
    _swerve = 0;
    _velocity = {};
    _dodge = {};
    _secondsBalked = 0;
    _secondsHoldingCourse = 0;
}

void PathAgent::Plan(const WalkableSurface& surface) {
    _leftAt = Flat::Of(Transform().Position());
    _place = surface.Nearest(_leftAt);
    surface.FindWay(_place, _goal, _corners);
    if ((_place.point - _leftAt).Length() > kOffSurface) {
        // Put down where nobody can walk, it first steps back on to the surface.
        _corners.insert(_corners.begin(), _place.point);
        _place = {_leftAt};
    }
    _end = _corners.back();
    _corner = 0;
    _towards = _corners.front();
    _arrived = false;
    _closestToCorner = (_corners.front() - _place.point).Length();
    _needsPlan = false;
    _strayed = false;
}

/// Dodging takes an agent off its line: past a corner that it never touched, or behind a wall.
void PathAgent::CheckCourse(const WalkableSurface& surface) {
    if (!std::exchange(_strayed, false) || _place.polygon == 0) return;
    if (!IsOnLastLeg() && surface.IsInSight(_place, _corners[_corner + 1])) {
        PassCorner();
    } else if (!surface.IsInSight(_place, _towards)) {
        Plan(surface);
    }
}

void PathAgent::ChooseDodge(const Crowd& crowd, float seconds) {
    const Flat toCorner = _towards - _place.point;
    const float distance = toCorner.Length();
    _dodge = crowd.Avoid(AsCrowdMember(), {toCorner.Normalized(), maxSpeed, distance, _avoidedLayers, _dodge.side});

    if (_dodge.side == 0 && _dodge.push == Flat()) {
        _secondsBalked = 0;
    } else if (distance > _closestToCorner - kProgress) {
        _secondsBalked += seconds;
    }
    _closestToCorner = std::min(_closestToCorner, distance);

    const float courtesy = _place.polygon == 0 && !IsOnLastLeg() ? 0 : Clamp01(2 - _secondsBalked / kPatience);
    _dodge.angle *= courtesy;
    _dodge.push = _dodge.push * courtesy;

    _secondsHoldingCourse = std::max(_secondsHoldingCourse - seconds, 0.0f);
    if (_secondsHoldingCourse > 0) _dodge = {0, _dodge.push * 0.5f, 0};
}

void PathAgent::Walk(const WalkableSurface& surface, float seconds) {
    const Flat from = _place.point;
    const Flat toCorner = _towards - from;
    const float distance = toCorner.Length();
    _swerve = MoveTowards(_swerve, _dodge.angle, kSwerveSpeed * seconds);
    ChangeCourse(Turned(toCorner.Normalized(), _swerve), distance, seconds);

    if (distance <= _speed * seconds) {
        _place = surface.Slide(_place, _towards);
        PassCorner();
        if (HasArrived()) _velocity = {};
    } else {
        const Flat wanted = from + Limited(_heading * _speed + _dodge.push * maxSpeed, maxSpeed) * seconds;
        _place = surface.Slide(_place, wanted);
        _strayed = _strayed || _swerve != 0 || _dodge.push != Flat() || _place.point != wanted;
        _velocity = (_place.point - from) * (1 / seconds);
        if (_swerve != 0 && (_place.point - from).Length() < kWalledShare * (wanted - from).Length()) {
            _secondsHoldingCourse = kHoldCourseSeconds;
        }
        FaceHeading(seconds);
    }
    Transform().SetPosition(_place.point.AtHeight(0));
    _leftAt = Flat::Of(Transform().Position());
}

/// The direction changes at once, so that no agent ever circles its goal; a sharp turn costs speed instead.
void PathAgent::ChangeCourse(Flat heading, float distance, float seconds) {
    const float keptSpeed = _speed * std::max(Dot(_heading, heading), 0.0f);
    _heading = heading;
    _speed = maxSpeed;
    if (acceleration <= 0) return;
    _speed = std::min(_speed, keptSpeed + acceleration * seconds);
    if (IsOnLastLeg()) _speed = std::min(_speed, std::sqrt(2 * acceleration * distance));
}

void PathAgent::PassCorner() {
    ++_corner;
    _arrived = _corner == _corners.size();
    if (!_arrived) _towards = _corners[_corner];
    _closestToCorner = kNowhere;
    if (_place.polygon == 0 && !HasArrived()) _needsPlan = true;
}

void PathAgent::FaceHeading(float seconds) {
    constexpr float kAligned = 0.99999f;
    const Flat facing = Flat::Of(Transform().Forward());
    if (Dot(facing, _heading) > kAligned) return;
    const float yaw = std::atan2(facing.x, facing.z) * kRadToDeg;
    const float turn = DeltaAngle(yaw, std::atan2(_heading.x, _heading.z) * kRadToDeg);
    Transform().SetRotation(Quaternion::AngleAxis(yaw + MoveTowards(0, turn, rotationSpeed * seconds), Vector3::Up()));
}

}  // namespace Engine
