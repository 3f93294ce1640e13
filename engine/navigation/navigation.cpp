/*
 * Steps the path agents and rebuilds the walkable surface when the colliders' footprints call for
 * it. `Step` brings the surface up to date first, then moves the agents one by one; the first that
 * looks at its neighbours has the crowd gathered, and the rest of that step shares it. Path
 * queries go through `Surface` too, so they may set off a build themselves.
 */
#include "engine/navigation/navigation.h"

#include <limits>
#include <utility>

#include "engine/app/service.h"
#include "engine/app/time.h"
#include "engine/navigation/path_agent.h"
#include "engine/physics/colliders.h"

namespace Engine {
namespace {

constexpr int kFramesBetweenSurveys = 15;
// An obstacle sunk into the ground or hanging above the heads is in nobody's way.
constexpr float kAnkleHeight = 0.1f;
constexpr float kHeadHeight = 2;

}  // namespace

NavigationPath Navigation::FindPath(Vector3 from, Vector3 to) {
    const WalkableSurface& surface = Surface();
    const SurfacePlace start = surface.Nearest(Flat::Of(from));
    std::vector<Flat> corners;
    const bool complete = surface.FindWay(start, Flat::Of(to), corners);

    NavigationPath path{{start.point.AtHeight(0)}, complete};
    for (const Flat corner : corners) path.corners.push_back(corner.AtHeight(0));
    return path;
}

Vector3 Navigation::NearestWalkable(Vector3 point) {
    return Surface().Nearest(Flat::Of(point)).point.AtHeight(0);
}

void Navigation::Step(float seconds) {
    if (_agents.Members().empty()) return;
    // Called for its effect: agents read `_surface` directly, so a rebuild must come before the
    // first of them moves.
    Surface();
    ++_steps;
    _crowdIsCurrent = false;
    for (PathAgent* agent : _agents.Members()) agent->Step(*this, seconds);
}

Navigation::Layout Navigation::Survey() {
    constexpr float kEndless = std::numeric_limits<float>::infinity();
    Layout layout;
    Service<Colliders>().CollectFootprints({1U << Layers::kGround}, -kEndless, kEndless, layout.grounds);
    Service<Colliders>().CollectFootprints({1U << Layers::kObstacle}, kAnkleHeight, kHeadHeight, layout.obstacles);
    return layout;
}

const WalkableSurface& Navigation::Surface() {
    const unsigned colliderRevision = Service<Colliders>().Revision();
    const bool cameOrWent = std::exchange(_colliderRevision, colliderRevision) != colliderRevision;
    if (!cameOrWent && Time::FrameCount() < _nextSurveyFrame) return _surface;
    _nextSurveyFrame = Time::FrameCount() + kFramesBetweenSurveys;

    // A build takes most of a frame, so colliders that are sliding or growing are waited for.
    Layout layout = Survey();
    // While the revision stays the same, a build needs two equal surveys. If a box moves from A to
    // B between surveys at frames 100 and 115, the second only records B, and the one at 130 finds
    // it unchanged and builds.
    const bool atRest = layout == _lastSeen;
    _lastSeen = std::move(layout);
    if ((cameOrWent || atRest) && _lastSeen != _built) {
        _built = _lastSeen;
        // Agents compare this number with their own copy and plan again when it differs.
        ++_surfaceRevision;
        _surface.Build(_built.grounds, _built.obstacles);
    }
    return _surface;
}

const Crowd& Navigation::CurrentCrowd() {
    if (std::exchange(_crowdIsCurrent, true)) return _crowd;
    _crowd.Clear();
    for (const PathAgent* agent : _agents.Members()) {
        if (agent->Avoids()) _crowd.Add(agent->AsCrowdMember());
    }
    _crowd.Sort();
    return _crowd;
}

}  // namespace Engine
