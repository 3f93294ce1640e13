#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace Engine {

/// Room kept free inside each side of a rectangle. Negative room reaches out of it.
struct Padding {
    void Describe(Fields& fields);

    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

/// Puts the rectangles of its active children into equal cells, left to right and then downwards.
///
/// It does so again only when its cell size or its set of active children changes, so a child can slide about.
class GridLayout final : public Behaviour {
public:
    void Describe(Fields& fields) override;
    void Awake() override { Refresh(); }

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size);
    const Padding& GetPadding() const { return _padding; }

    /// Catches up with a change of the children. Whatever reads their rectangles calls this.
    void Refresh();

private:
    void Arrange(const std::vector<SceneObject*>& cells) const;

    Vector2 _cellSize{100, 100};
    Vector2 _spacing;
    Padding _padding;
    /// 0 keeps all cells in one row.
    int _columns = 0;
    /// Where the block of cells sits in the rectangle, as shares from the bottom left.
    Vector2 _alignment{0, 1};
    /// The identities of the children last arranged.
    std::vector<int> _arranged;
};

}  // namespace Engine
