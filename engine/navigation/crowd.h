#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/flat.h"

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
    template <class Visitor>
    void ForEachNear(Flat center, float reach, Visitor visit) const;
    [[nodiscard]] std::size_t CellIndex(int column, int row) const;
    [[nodiscard]] std::size_t CellIndex(Flat position) const;

    std::vector<CrowdMember> _added;
    std::vector<CrowdMember> _sorted;
    std::vector<std::uint32_t> _cellStarts;  // into _sorted, row by row, with one more entry for the end
    int _firstColumn = 0;
    int _firstRow = 0;
    int _columns = 1;
    int _rows = 1;
    bool _wraps = false;  // the members are spread too wide for a cell of each place
    float _largestRadius = 0;
};

}  // namespace Engine
