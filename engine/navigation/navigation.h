#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/walkable_surface.h"
#include "engine/scene/roster.h"

namespace Engine {

class PathAgent;

struct NavigationPath {
    /// At height 0, from the walkable point nearest to the start up to the end of the way. Never empty.
    std::vector<Vector3> corners;
    /// False when the goal is cut off, and the corners only lead as near to it as they can.
    bool complete = false;
};

/// Moves the path agents, and keeps the walkable surface true to the colliders on the layers "Ground" and "Obstacle".
/// Reached by `Service<Navigation>()`. In a scene with no ground, every way is a straight line.
class Navigation {
public:
    /// An unwalkable start or goal means the walkable point nearest to it.
    NavigationPath FindPath(Vector3 from, Vector3 to);
    Vector3 NearestWalkable(Vector3 point);

    /// One fixed step of every active agent.
    void Step(float seconds);

    /// Built again first if colliders came or went, or moved and came to rest.
    const WalkableSurface& Surface();
    /// Changes with every build.
    [[nodiscard]] unsigned SurfaceRevision() const { return _surfaceRevision; }

private:
    friend class PathAgent;

    struct Layout {
        std::vector<Footprint> grounds;
        std::vector<Footprint> obstacles;

        bool operator==(const Layout&) const = default;
    };

    static Layout Survey();

    /// The agents as they stood when it was first asked for in this step.
    const Crowd& CurrentCrowd();

    Roster<PathAgent> _agents;
    Crowd _crowd;
    bool _crowdIsCurrent = false;
    unsigned _steps = 0;

    WalkableSurface _surface;
    Layout _built;
    Layout _lastSeen;
    unsigned _surfaceRevision = 0;
    unsigned _colliderRevision = 0;
    int _nextSurveyFrame = 0;
};

}  // namespace Engine
