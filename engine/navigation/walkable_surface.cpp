/*
 * Answers where an agent can stand, how far it can slide and which way leads to a goal by handing
 * flat points, at height 0, to one Detour query. Build makes the mesh and aims the query at it. On
 * an empty surface Nearest gives polygon 0, which Slide and IsInSight take as leave to move
 * freely, so FindWay then leads straight to its target.
 */
#include "engine/navigation/walkable_surface.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <stdexcept>

namespace Engine {
namespace {

constexpr int kSearchNodes = 4096;
// A route cut off at this length ends short of its goal, and FindWay then returns false.
constexpr int kLongestRoute = 512;  // polygons
constexpr int kMostCorners = 128;
constexpr int kLongestSlide = 16;  // polygons
constexpr float kFirstSearchReach = 0.5f;
constexpr float kLastSearchReach = 10'000;
constexpr float kSamePoint = 1e-3f;

using Point = std::array<float, 3>;

Point ToPoint(Flat flat) {
    return {flat.x, 0, flat.z};
}
Flat ToFlat(const float* point) {
    return {point[0], point[2]};
}

}  // namespace

void WalkableSurface::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

WalkableSurface::WalkableSurface() : _query(dtAllocNavMeshQuery()), _filter(std::make_unique<dtQueryFilter>()) {}

WalkableSurface::~WalkableSurface() = default;

void WalkableSurface::Build(std::span<const Footprint> grounds, std::span<const Footprint> obstacles) {
    _mesh = BuildWalkableMesh(grounds, obstacles);
    // The query keeps a bare pointer to the mesh, so each new mesh needs its own init before any
    // search.
    if (!_mesh || dtStatusSucceed(_query->init(_mesh.get(), kSearchNodes))) return;
    _mesh.reset();
    throw std::runtime_error("The walkable surface could not be prepared for searching.");
}

SurfacePlace WalkableSurface::Nearest(Flat point) const {
    if (IsEmpty()) return {point};
    // The reach runs 0.5, 1.5, 4.5 and so on up to 9841.5. At 4.5, a find 4 m off on both axes is
    // 5.7 m away, so the search goes on with 13.5.
    for (float reach = kFirstSearchReach; reach < kLastSearchReach; reach *= 3) {
        const Point extents{reach, 1, reach};
        dtPolyRef polygon = 0;
        Point found{};
        _query->findNearestPoly(ToPoint(point).data(), extents.data(), _filter.get(), &polygon, found.data());
        // A find beyond the reach may have a nearer rival just outside the box that was searched.
        const Flat nearest = ToFlat(found.data());
        if (polygon != 0 && (nearest - point).Length() <= reach) return {nearest, polygon};
    }
    return {point};
}

SurfacePlace WalkableSurface::Slide(const SurfacePlace& from, Flat to) const {
    if (from.polygon == 0) return {to};
    Point result{};
    std::array<dtPolyRef, kLongestSlide> visited{};
    int count = 0;
    _query->moveAlongSurface(from.polygon, ToPoint(from.point).data(), ToPoint(to).data(), _filter.get(), result.data(),
                             visited.data(), &count, kLongestSlide);
    // With no polygon visited the move has failed; otherwise the last one visited holds the
    // result.
    if (count == 0) return from;
    return {ToFlat(result.data()), visited.at(static_cast<std::size_t>(count - 1))};
}

bool WalkableSurface::IsInSight(const SurfacePlace& from, Flat to) const {
    if (from.polygon == 0) return true;
    // hit.t is the fraction of the ray covered before a wall, or a huge number without one. At
    // 0.99995 of 10 m only 0.0005 m is missing, which still counts as in sight.
    dtRaycastHit hit{};
    const dtStatus status =
        _query->raycast(from.polygon, ToPoint(from.point).data(), ToPoint(to).data(), _filter.get(), 0, &hit);
    // A ray to a corner ends on the very edge, and rounding may call that a hit.
    return dtStatusSucceed(status) && (hit.t >= 1 || (1 - hit.t) * (to - from.point).Length() < kSamePoint);
}

bool WalkableSurface::FindWay(const SurfacePlace& from, Flat to, std::vector<Flat>& corners) const {
    corners.clear();
    if (IsInSight(from, to)) {
        corners.push_back(to);
        return true;
    }

    const SurfacePlace goal = Nearest(to);
    const Point start = ToPoint(from.point);
    const Point end = ToPoint(goal.point);
    std::array<dtPolyRef, kLongestRoute> route{};
    int routeLength = 0;
    // If the goal is cut off, Detour gives the route to the polygon it found nearest to it.
    _query->findPath(from.polygon, goal.polygon, start.data(), end.data(), _filter.get(), route.data(), &routeLength,
                     kLongestRoute);
    if (routeLength == 0) {
        corners.push_back(from.point);
        return false;
    }

    std::array<Point, kMostCorners> points{};
    int count = 0;
    _query->findStraightPath(start.data(), end.data(), route.data(), routeLength, points.front().data(), nullptr,
                             nullptr, &count, kMostCorners);
    // Point 0 is the start itself.
    for (int index = 1; index < count; ++index)
        corners.push_back(ToFlat(points.at(static_cast<std::size_t>(index)).data()));
    // The list is never left empty, so a caller may take its last corner.
    if (corners.empty()) corners.push_back(from.point);
    return (corners.back() - goal.point).Length() < kSamePoint;
}

}  // namespace Engine
