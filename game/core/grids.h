#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/math/vector.h"

/// A flat grid of points centred on a position. Rows follow one another along z and columns along x; a cell's index
/// is row * Depth + column.
class Grid2D final {
public:
    /// Stands for a cell, row or column outside the grid.
    static constexpr int kNone = -1;

    /// A count below 1 and a size that is not positive are taken as 1.
    Grid2D(int width, int depth, float size, Engine::Vector3 worldPosition = {});

    float RowsRatio() const { return static_cast<float>(Width) / static_cast<float>(PointsCount); }
    int IndexRow(int value) const { return value / Depth; }
    void GetCellAddress(int index, int& row, int& column) const;
    bool IsOuterCell(int index) const;

    // The neighbour queries expect the index of a cell, and answer kNone at the grid's edge.
    int GetForwardNeighbor(int index) const;
    int GetBackwardNeighbor(int index) const;
    int GetLeftNeighbor(int index) const;
    int GetRightNeighbor(int index) const;
    /// Forward, right, backward, left.
    std::array<int, 4> GetCellNeighbors(int index) const;

    const int Width;   ///< Rows.
    const int Depth;   ///< Columns.
    const float Size;  ///< Distance between neighbouring points.
    const int PointsCount;
    const std::vector<Engine::Vector3> Points;

private:
    bool Contains(int index) const { return index >= 0 && index < PointsCount; }
};

/// A pile of boxes standing on a position. `Points` holds their centres from the bottom level up; within a level
/// z changes fastest. No count may be negative.
class Grid3D final {
public:
    Grid3D(int width, int height, int depth, Engine::Vector3 size, Engine::Vector3 worldPosition);
    /// At the origin. Note that this form takes the depth before the height.
    Grid3D(int width, int depth, int height, Engine::Vector3 size) : Grid3D(width, height, depth, size, {}) {}

    /// Throws std::out_of_range for a level that the pile lacks.
    std::span<const Engine::Vector3> GetPointsByLevel(int gridLevel) const;

    /// Sets every cell's value to 0.
    void Clear();

    const int Width;   ///< Cells along x.
    const int Depth;   ///< Cells along z.
    const int Height;  ///< Levels.
    const int PointsCount;
    const Engine::Vector3 Size;  ///< Of one cell.
    const std::vector<Engine::Vector3> Points;

private:
    std::vector<int> _values;  ///< One for each point.
};
