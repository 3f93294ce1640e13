#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/flat.h"
#include "engine/physics/ground_grid.h"

namespace Engine {

/// An agent as the others see it.
struct CrowdMember {
    Flat position;
    Flat velocity;
    float radius = 0;
    int layer = 0;
    std::uint32_t id = 0;  ///< Tells a member from itself, and parts two that stand on one point.
};

/// What an agent would do if it were alone.
struct Intent {
    Flat direction;  ///< Unit length.
    float speed = 0;
    float distanceLeft = 0;
    int avoidedLayers = 0;
    int side = 0;  ///< The side it is already passing on: 1 left, -1 right, 0 none.
};

/// How to bend an intent so as to keep clear of the others.
struct Dodge {
    float angle = 0;  ///< Radians to the left of the intended direction.
    Flat push;        ///< Out of the members it overlaps, at most 1 long.
    int side = 0;
};

/// The members of one step, sorted into a grid so that each looks only at those near it.
class Crowd {
public:
    void Clear() { _added.clear(); }
    void Add(const CrowdMember& member) { _added.push_back(member); }
    /// Call once all are added, before `Avoid`.
    void Sort();

    [[nodiscard]] Dodge Avoid(const CrowdMember& self, const Intent& intent) const;

private:
    std::vector<CrowdMember> _added;
    GroundGrid<CrowdMember> _grid;
    float _largestRadius = 0;
};

}  // namespace Engine
