#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/navigation/surface_builder.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace Engine {

/// A point of the walkable surface with the polygon that holds it. Good until the surface is built again.
struct SurfacePlace {
    Flat point;
    std::uint32_t polygon = 0;  ///< 0: the point is not on the surface.
};

/// Where agents can walk, and the ways across it. While it is empty nothing is in the way.
class WalkableSurface {
public:
    WalkableSurface();
    ~WalkableSurface();

    void Build(std::span<const Footprint> grounds, std::span<const Footprint> obstacles);

    [[nodiscard]] bool IsEmpty() const { return _mesh == nullptr; }

    /// The nearest walkable place, however far; `point` itself, unchanged, when it is walkable.
    [[nodiscard]] SurfacePlace Nearest(Flat point) const;

    /// A short move that slides along the edges it meets.
    [[nodiscard]] SurfacePlace Slide(const SurfacePlace& from, Flat to) const;

    [[nodiscard]] bool IsInSight(const SurfacePlace& from, Flat to) const;

    /// Replaces `corners` with the turning points that follow `from`. The last is `to`, or the walkable point nearest
    /// to it. False when that point is cut off; the way then ends as near to it as it can.
    bool FindWay(const SurfacePlace& from, Flat to, std::vector<Flat>& corners) const;

private:
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    NavMeshPointer _mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
    std::unique_ptr<dtQueryFilter> _filter;
};

}  // namespace Engine
