#pragma once

#include <memory>
#include <span>

#include "engine/physics/footprint.h"

class dtNavMesh;

namespace Engine {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPointer = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

/// The flat mesh, at height 0, of what the grounds cover and the obstacles leave free, kept about half a metre clear of
/// every edge. Null when nothing is walkable.
NavMeshPointer BuildWalkableMesh(std::span<const Footprint> grounds, std::span<const Footprint> obstacles);

}  // namespace Engine
