#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/physics/ground_grid.h"

/// The members of a group sorted into square cells of the ground, so that a search looks only at those near its point.
/// The answers are those of a walk through the whole group in order.
class NearestGrid {
public:
    /// Forgets the members.
    void Clear() { _added.clear(); }
    /// Adds the next member of the group.
    void Add(Engine::Vector3 position, int hashCode) {
        _added.push_back({position, hashCode, static_cast<int>(_added.size())});
    }
    /// Call once all are added, before `Find`.
    void Sort();

    /// The `hashCode` of the member nearest to `point` on the ground and within `range` of it, or 0. Of two as near the
    /// later in the group wins, and one that stands on the very point gives way to any later one in range.
    [[nodiscard]] int Find(Engine::Vector3 point, float range) const;
    /// The same answer, from a walk through every member.
    [[nodiscard]] int FindByWalking(Engine::Vector3 point, float range) const;

private:
    struct Member {
        Engine::Vector3 position;
        int hashCode = 0;
        int order = 0;  ///< The place in the group.
    };

    std::vector<Member> _added;
    Engine::GroundGrid<Member> _grid;
    bool _walkOnly = false;  // a member stands at no finite point, so no cell holds it
    float _cellSize = 1;
};
