#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

#include "engine/physics/flat.h"

namespace Engine {

/// Items of one step sorted by the square cell of the ground that each stands in, so that a search looks only at those
/// near its point. Cells are numbered by whole multiples of their size, and the grid spans those that hold an item.
/// Spread wider than `mostCellsASide` cells, the grid wraps round: far items share cells with near ones, so a search
/// sees more than it needs to, but never less.
template <class Item>
class GroundGrid {
public:
    /// Sorts copies of `items`, whose places `positionOf(item)` gives, into cells of `cellSize` metres.
    template <class PositionOf>
    void Sort(const std::vector<Item>& items, PositionOf positionOf, float cellSize, int mostCellsASide) {
        _cellSize = cellSize;
        _firstColumn = _firstRow = 0;
        _cells.resize(items.size());
        int lastColumn = 0;
        int lastRow = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Flat position = positionOf(items[i]);
            const Cell cell{CellOf(position.x), CellOf(position.z)};
            _cells[i] = cell;
            _firstColumn = i == 0 ? cell.column : std::min(_firstColumn, cell.column);
            _firstRow = i == 0 ? cell.row : std::min(_firstRow, cell.row);
            lastColumn = i == 0 ? cell.column : std::max(lastColumn, cell.column);
            lastRow = i == 0 ? cell.row : std::max(lastRow, cell.row);
        }
        const auto side = [mostCellsASide](int first, int last) {
            return static_cast<int>(std::min<std::int64_t>(std::int64_t{last} - first + 1, mostCellsASide));
        };
        _columns = side(_firstColumn, lastColumn);
        _rows = side(_firstRow, lastRow);
        _wraps = std::int64_t{lastColumn} - _firstColumn >= _columns || std::int64_t{lastRow} - _firstRow >= _rows;

        _cellStarts.assign(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows) + 1, 0);
        _cellIndices.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            _cellIndices[i] = CellIndex(_cells[i].column, _cells[i].row);
            ++_cellStarts[_cellIndices[i]];
        }
        // Each count becomes its cell's end, and is lowered to the cell's start as the items are placed.
        std::partial_sum(_cellStarts.begin(), _cellStarts.end(), _cellStarts.begin());
        _sorted.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) _sorted[--_cellStarts[_cellIndices[i]]] = items[i];
    }

    /// Calls `visit(item)` for every item in the cells that the square of `reach` around `center` touches, once each:
    /// the rows in order of z, each in order of x, and within a cell the later added first.
    template <class Visitor>
    void ForEachNear(Flat center, float reach, Visitor visit) const {
        int firstColumn = CellOf(center.x - reach);
        int firstRow = CellOf(center.z - reach);
        int lastColumn = CellOf(center.x + reach);
        int lastRow = CellOf(center.z + reach);
        if (_wraps) {
            lastColumn = std::min(lastColumn, firstColumn + _columns - 1);
            lastRow = std::min(lastRow, firstRow + _rows - 1);
        } else {
            // No one stands outside the grid.
            firstColumn = std::max(firstColumn, _firstColumn);
            firstRow = std::max(firstRow, _firstRow);
            lastColumn = std::min(lastColumn, _firstColumn + _columns - 1);
            lastRow = std::min(lastRow, _firstRow + _rows - 1);
        }
        if (firstColumn > lastColumn) return;
        // The cells of a row lie side by side, but for a wrapped row, which comes round to its start once at most.
        const int start = Wrapped(firstColumn, _firstColumn, _columns);
        const int width = lastColumn - firstColumn + 1;
        const int beforeTheTurn = std::min(width, _columns - start);
        for (int row = firstRow; row <= lastRow; ++row) {
            const std::size_t rowStart =
                static_cast<std::size_t>(Wrapped(row, _firstRow, _rows)) * static_cast<std::size_t>(_columns);
            VisitCells(rowStart + static_cast<std::size_t>(start), beforeTheTurn, visit);
            VisitCells(rowStart, width - beforeTheTurn, visit);
        }
    }

private:
    struct Cell {
        int column = 0;
        int row = 0;
    };

    /// Coordinates beyond this many cells from the origin share the last cell, which keeps the arithmetic whole.
    static constexpr float kFarthestCell = 1 << 29;

    [[nodiscard]] int CellOf(float coordinate) const {
        const float cell = std::floor(coordinate / _cellSize);
        // Written so that a coordinate that is not a number falls into the first cell.
        if (!(cell > -kFarthestCell)) return static_cast<int>(-kFarthestCell);
        return static_cast<int>(std::min(cell, kFarthestCell));
    }

    /// The place of a whole coordinate among `count` that begin at `first`, wrapping round outside them.
    static int Wrapped(int coordinate, int first, int count) {
        const int place = (coordinate - first) % count;
        return place < 0 ? place + count : place;
    }

    [[nodiscard]] std::size_t CellIndex(int column, int row) const {
        return static_cast<std::size_t>(Wrapped(row, _firstRow, _rows)) * static_cast<std::size_t>(_columns) +
               static_cast<std::size_t>(Wrapped(column, _firstColumn, _columns));
    }

    template <class Visitor>
    void VisitCells(std::size_t firstCell, int count, Visitor& visit) const {
        if (count <= 0) return;
        const std::uint32_t end = _cellStarts[firstCell + static_cast<std::size_t>(count)];
        for (std::uint32_t index = _cellStarts[firstCell]; index < end; ++index) visit(_sorted[index]);
    }

    std::vector<Item> _sorted;
    // Of each item added, in order: the whole coordinates of its cell, and the cell's place in the grid.
    std::vector<Cell> _cells;
    std::vector<std::size_t> _cellIndices;
    std::vector<std::uint32_t> _cellStarts;  // into _sorted, row by row, with one more entry for the end
    float _cellSize = 1;
    int _firstColumn = 0;
    int _firstRow = 0;
    int _columns = 1;
    int _rows = 1;
    bool _wraps = false;
};

}  // namespace Engine
