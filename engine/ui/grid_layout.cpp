/*
 * Puts an object's active children into a grid of equal cells. Refresh compares their identities,
 * in order, with those last arranged and calls Arrange only if they differ; SetCellSize forces
 * this by forgetting the old ones.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

const RegisterBehaviour<GridLayout> kGridLayout("GridLayout");

Vector2 AsVector(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

void Padding::Describe(Fields& fields) {
    fields.Add("left", left);
    fields.Add("right", right);
    fields.Add("top", top);
    fields.Add("bottom", bottom);
}

void GridLayout::Describe(Fields& fields) {
    fields.Add("cellSize", _cellSize).AtLeast(0);
    fields.Add("spacing", _spacing);
    fields.Add("padding", _padding);
    fields.Add("columns", _columns).AtLeast(0);
    fields.Add("alignment", _alignment).Between(0, 1);
}

void GridLayout::SetCellSize(Vector2 size) {
    if (size == _cellSize) return;
    _cellSize = size;
    _arranged.clear();
    Refresh();
}

void GridLayout::Refresh() {
    std::vector<SceneObject*> cells;
    for (SceneObject* child : Object().Children()) {
        // Children that are switched off or have no rectangle take up no cell, so later ones move
        // up.
        if (child->IsActiveSelf() && child->Find<RectTransform>()) cells.push_back(child);
    }
    const auto isArranged = [](const SceneObject* cell, int id) { return cell->Id() == id; };
    if (std::equal(cells.begin(), cells.end(), _arranged.begin(), _arranged.end(), isArranged)) return;

    // Noted first, because the rectangles call back here while they are set.
    _arranged.clear();
    for (const SceneObject* cell : cells) _arranged.push_back(cell->Id());
    if (!cells.empty()) Arrange(cells);
}

void GridLayout::Arrange(const std::vector<SceneObject*>& cells) const {
    const int count = static_cast<int>(cells.size());
    // Refresh passes at least one cell, so the division below never meets zero columns.
    const int columns = _columns == 0 ? count : std::min(_columns, count);
    // Rounds up: 7 cells in 3 columns need 3 rows.
    const int rows = (count + columns - 1) / columns;
    const Vector2 pitch = _cellSize + _spacing;
    // Spacing lies only between cells, so the last one is taken off: 3 columns of 100 with 10
    // between them span 320.
    const Vector2 block = Scale(AsVector(columns, rows), pitch) - _spacing;
    // Cells are anchored where the block is aligned, so they keep their place when the grid changes its size.
    const Vector2 inset{Lerp(_padding.left, -_padding.right, _alignment.x),
                        Lerp(_padding.bottom, -_padding.top, _alignment.y)};
    const Vector2 blockCorner = inset - Scale(block, _alignment);

    for (int index = 0; index < count; ++index) {
        auto& rect = cells[index]->Get<RectTransform>();
        // Cells count downwards from the top while y grows upwards, so the first row gets the
        // highest corner.
        const Vector2 corner = blockCorner + Scale(AsVector(index % columns, rows - 1 - index / columns), pitch);
        rect.SetAnchors(_alignment, _alignment);
        rect.SetSizeDelta(_cellSize);
        // The position is that of the pivot, not of the corner.
        rect.SetAnchoredPosition(corner + Scale(rect.Pivot(), _cellSize));
    }
}

}  // namespace Engine
