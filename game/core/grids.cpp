/*
 * Lays out flat grids and piles of boxes as lists of points, computed once in the constructors.
 * The order of the loops that fill a list fixes the index of a cell, and the neighbour and level
 * queries are plain arithmetic on that order, so the two must change together.
 */
#include "game/core/grids.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

using Engine::Vector3;

namespace {

/// From the first of `count` cells to the middle of their line.
float HalfSpan(float size, int count) {
    // Four cells of size 2 give 2 * 3 * 0.5 = 3, so their points lie at -3, -1, 1 and 3 around the
    // middle.
    return size * static_cast<float>(count - 1) * 0.5f;
}

float Along(float size, int index) {
    return size * static_cast<float>(index);
}

std::vector<Vector3> LayOutFlat(int rows, int columns, float size, Vector3 centre) {
    std::vector<Vector3> points;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            points.push_back({Along(size, column) - HalfSpan(size, columns) + centre.x, centre.y,
                              Along(size, row) - HalfSpan(size, rows) + centre.z});
        }
    }
    return points;
}

std::vector<Vector3> LayOutPile(int width, int height, int depth, Vector3 size, Vector3 base) {
    std::vector<Vector3> points;
    for (int level = 0; level < height; ++level) {
        for (int x = 0; x < width; ++x) {
            for (int z = 0; z < depth; ++z) {
                points.push_back({base.x + Along(size.x, x) - HalfSpan(size.x, width),
                                  base.y + size.y * 0.5f + Along(size.y, level),
                                  base.z + Along(size.z, z) - HalfSpan(size.z, depth)});
            }
        }
    }
    return points;
}

}  // namespace

// The members are initialised in the order of their declaration, and the later ones read the
// corrected values of the earlier. Keeping Depth at 1 or more also keeps IndexRow from dividing by
// zero.
Grid2D::Grid2D(int width, int depth, float size, Vector3 worldPosition)
    : Width(std::max(width, 1)),
      Depth(std::max(depth, 1)),
      Size(size > 0.0f ? size : 1.0f),
      PointsCount(Width * Depth),
      Points(LayOutFlat(Width, Depth, Size, worldPosition)) {}

void Grid2D::GetCellAddress(int index, int& row, int& column) const {
    row = Contains(index) ? IndexRow(index) : kNone;
    column = Contains(index) ? index % Depth : kNone;
}

bool Grid2D::IsOuterCell(int index) const {
    if (!Contains(index)) return false;
    const std::array<int, 4> neighbors = GetCellNeighbors(index);
    // One missing neighbour is enough. In a grid of 3 by 3, just cell 4 has four neighbours and is
    // not an outer cell.
    return std::count(neighbors.begin(), neighbors.end(), kNone) > 0;
}

int Grid2D::GetForwardNeighbor(int index) const {
    return index + Depth < PointsCount ? index + Depth : kNone;
}

int Grid2D::GetBackwardNeighbor(int index) const {
    return index >= Depth ? index - Depth : kNone;
}

int Grid2D::GetLeftNeighbor(int index) const {
    // With 3 columns, cell 3 starts row 1 and cell 2 ends row 0, so the rows differ and there is
    // no left neighbour. Contains is needed for cell 0, because -1 / 3 rounds to row 0 as well.
    return Contains(index - 1) && IndexRow(index - 1) == IndexRow(index) ? index - 1 : kNone;
}

int Grid2D::GetRightNeighbor(int index) const {
    return Contains(index + 1) && IndexRow(index + 1) == IndexRow(index) ? index + 1 : kNone;
}

std::array<int, 4> Grid2D::GetCellNeighbors(int index) const {
    return {GetForwardNeighbor(index), GetRightNeighbor(index), GetBackwardNeighbor(index), GetLeftNeighbor(index)};
}

Grid3D::Grid3D(int width, int height, int depth, Vector3 size, Vector3 worldPosition)
    : Width(width),
      Depth(depth),
      Height(height),
      PointsCount(width * depth * height),
      Size(size),
      Points(LayOutPile(width, height, depth, size, worldPosition)),
      _values(Points.size()) {}

std::span<const Vector3> Grid3D::GetPointsByLevel(int gridLevel) const {
    if (gridLevel < 0 || gridLevel >= Height) {
        throw std::out_of_range("The pile has no level " + std::to_string(gridLevel) + ".");
    }
    // The check above has ruled out a Height of 0. A pile of 24 points on 2 levels has 12 to a
    // level, and level 1 starts at point 12.
    const std::size_t perLevel = Points.size() / static_cast<std::size_t>(Height);
    return std::span(Points).subspan(static_cast<std::size_t>(gridLevel) * perLevel, perLevel);
}

void Grid3D::Clear() {
    std::fill(_values.begin(), _values.end(), 0);
}
